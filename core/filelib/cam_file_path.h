#pragma once
// Where the measured cam file a spec names lies. Engine files travel between
// users and machines, so the name in them is outside input: it may only
// read the program's CAMFILES folder, or a file the name spells out in full.
#include <filesystem>
#include <optional>
#include <string_view>

namespace vm {

// CAMFILES is the folder of that name in the program folder `folder`.
// A name without a drive or root (no ':' and no leading '/' or '\') is
// looked up under CAMFILES whatever the case of its parts; it may not
// climb out of that folder nor name anything there but a regular file, and
// nothing is returned when it does.
// A full path is taken as it stands when it names an existing file; when it
// does not (an engine made on another machine), its file name is looked
// up under CAMFILES instead. Blanks around the name are ignored.
std::optional<std::filesystem::path> ResolveCamFileName(std::string_view name,
                                                        const std::filesystem::path& folder);

// True when `name` names a place a cam file could be read from: it
// resolves (above) into a folder that exists. The file itself may still be
// missing, which is told as a file not found.
bool CamFileNamePlaceExists(std::string_view name, const std::filesystem::path& folder);

}  // namespace vm
