/*
 * Shows documents and a web page through the context's opener, with messages around the attempt.
 * For a document, the name is resolved against the context's folder and checked first, then the
 * user gets the note on coming back, and a further message follows if the opener refuses. Both
 * read-me entries end in ShowTextDocument, which can try two files in turn. ShowManual checks and
 * opens its file itself, because its note depends on the flag in the shared run state.
 */
#include "help/viewers.h"

#include <system_error>
#include <vector>

#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "saving/save_file.h"

namespace vm {

namespace fs = std::filesystem;

namespace {

// The error_code form keeps a path that can not be examined from throwing; it counts as no file,
// as a folder does.
bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

void NoViewer(const std::string& path) {
  ShowMessage("An appropriate viewer was not found on your system.\r\r" + path);
}

void NotFound(const std::string& path) { ShowMessage("This document was not found:\r\r" + path); }

}  // namespace

void ShowWebPage(const ViewerContext& ctx, const std::string& address,
                 const std::string& siteName) {
  ShowMessage("When you are finished viewing the '" + siteName +
              "' web site, click on the [X] box in the upper right corner to return to the "
              "Velmora.");
  // The address is checked before the opener is called, so a refused address and a failed opening
  // both end in the message below.
  if (IsSecureWebAddress(address) && ctx.opener.OpenWebPage(address)) return;
  ShowMessage(
      "We could not locate Internet Explorer on your computer.  Use your normal web browser and "
      "visit:\r\r    " +
      address + "\r\rTo see any info on recent updates on this and other Quorvane products.");
}

bool ShowTextDocument(const ViewerContext& ctx, const std::string& path, const std::string& title) {
  std::vector<std::string> tries;
  // A student edition's documents come with a plain-text twin.
  if (UpperCase(path).find("STUDENT") != std::string::npos && path.size() >= 4) {
    // Only the last four characters are swapped: "STUDENT.DOC" gives "STUDENT.txt". The length
    // test above keeps size() - 4 from wrapping round.
    tries.push_back(path.substr(0, path.size() - 4) + ".txt");
  }
  tries.push_back(path);
  std::vector<fs::path> present;
  for (const std::string& candidate : tries) {
    const fs::path resolved = ResolvePath(candidate, ctx.folder);
    if (IsFile(resolved)) present.push_back(resolved);
  }
  if (present.empty()) {
    NotFound(path);
    return false;
  }
  ShowMessage("When you are finished viewing the " + title +
              " document, click on the [X] box in the upper right corner to return to the "
              "Velmora.");
  for (const fs::path& document : present) {
    // The twin stands first in the list, so the document itself is opened only when the twin is
    // absent or its opening fails.
    if (ctx.opener.OpenLocalFile(document)) return true;
  }
  NoViewer(path);
  return false;
}

std::string ManualFileName(const ConfigData& config, const std::string& baseName) {
  // An older reader shows the manual made for it.
  const bool older = config.PdfReaderPath.find("3.0") != std::string::npos;
  // With "VMPMan", a reader path holding "3.0" anywhere gives "VMPMan3.pdf"; any other path, an
  // empty one too, gives "VMPMan4.pdf".
  return baseName + (older ? "3.pdf" : "4.pdf");
}

void ShowManual(const ViewerContext& ctx, const std::string& baseName) {
  const std::string name = ManualFileName(ctx.config, baseName);
  const fs::path document = ResolvePath("TEXT\\" + name, ctx.folder);
  if (!IsFile(document)) {
    ShowMessage("The manual " + name + " was not found in the TEXT folder:\r\r" +
                document.string());
    return;
  }
  if (ctx.run.ManualHintShown == 0) {
    ShowMessage(
        "When finished viewing the manual in Acrobat, click in the [x] box in the upper right "
        "corner of Acrobat to return to the Velmora.");
    // Set before the opening is tried, so a failed opening uses up the note as well.
    ctx.run.ManualHintShown = 1;
  }
  if (!ctx.opener.OpenLocalFile(document)) NoViewer(document.string());
}

void ShowReadme(const ViewerContext& ctx) {
  const fs::path original = ResolvePath("readme.doc", ctx.folder);
  auto bytes = ReadFileBytes(original);
  if (!bytes) {
    NotFound(original.string());
    return;
  }
  // The viewer gets a copy, so what it may save leaves the original as
  // shipped; where no copy can be written the original is shown.
  const fs::path copy = ResolvePath("readme1.doc", ctx.folder);
  const bool copied = SaveFileAtomic(copy, *bytes);
  ShowTextDocument(ctx, (copied ? copy : original).string(), "README.DOC");
}

void ShowOldReadme(const ViewerContext& ctx) {
  ShowTextDocument(ctx, ResolvePath("readmeold.doc", ctx.folder).string(), "README.DOC");
}

}  // namespace vm
