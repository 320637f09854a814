#pragma once
// A file of a set the user made a link to a file elsewhere. The set writes
// where the link leads and the link stays: the new file is staged, and the
// earlier one set aside, beside the file the link leads to, under the names
// the program chooses from that file's own name. The set's record, beside
// the link, names them all by the link's name, as it names a plain file's;
// the save and the start both find what each name stands for by following
// the link the same way (LinkedName).
#include <filesystem>
#include <optional>

namespace vm {

// Where the link `path` leads, followed through a chain of links to the
// first name that is no link, in a folder of its own (its folder's links
// resolved): whether or not a file lies there now (a set may have set it
// aside). Nothing where `path` is no link, or the chain can not be read,
// loops or ends in no name of a file.
std::optional<std::filesystem::path> LinkEnd(const std::filesystem::path& path);

// Whether a save can write `end`, where a link leads: a file is there, or
// no file is there now in a folder that is (the user's file gone, or
// removed by an earlier save that had one file fewer to write): the save
// makes it. A folder, a device, or a folder that is away takes no file.
bool LeadsWhereAFileCanBe(const std::filesystem::path& end);

// What the name `name`, in a set's record whose file `link` leads to `end`,
// stands for: `end` for `link` itself, and for a name the program chose
// beside `link` ("<link>,<choice>") the same choice beside `end`; any other
// name stands for itself.
std::filesystem::path LinkedName(const std::filesystem::path& name,
                                 const std::filesystem::path& link,
                                 const std::filesystem::path& end);

}  // namespace vm
