// The document viewers with an opener that records what it is handed and
// fails where a test says so.
#include "help/viewers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// A call is noted before its result is decided, so refused attempts are listed too, in the order
// they were made. The prefix "web " or "file " tells which way a document went.
class RecordingOpener : public DocumentOpener {
 public:
  bool OpenWebPage(const std::string& address) override {
    calls.push_back("web " + address);
    return !failAll;
  }
  bool OpenLocalFile(const fs::path& path) override {
    calls.push_back("file " + path.string());
    // Only the last part of the path is compared, with its case, so a test names a file without
    // its folder.
    return !failAll && failing.count(path.filename().string()) == 0;
  }
  std::vector<std::string> calls;
  std::set<std::string> failing;  // file names that no viewer takes
  bool failAll = false;
};

class ViewersTest : public ::testing::Test {
 protected:
  // A new context is built for each call. What must last from one call to the next, such as the
  // manual note having been shown, is kept in the fixture's run.
  ViewerContext Context() { return {opener, config, run, folder.path()}; }
  // With nothing shown this gives an empty text, since back() on an empty vector is undefined.
  std::string Last() const { return prompter.shown.empty() ? "" : prompter.shown.back().text; }

  testing::TempFolder folder;
  ScriptedPrompter prompter;
  // This must be declared after the prompter it refers to. Members are destroyed in reverse order,
  // so it goes first.
  ScopedPrompter scoped{prompter};
  RecordingOpener opener;
  ConfigData config;
  ViewerRun run;
};

TEST_F(ViewersTest, StudentDocumentTriesItsTextTwinFirst) {
  const fs::path doc = folder.Write("STUDENT/NOTES.DOC", "doc");
  const fs::path twin = folder.Write("STUDENT/NOTES.txt", "txt");
  // The text twin is refused here, so the document itself must be tried next. The result is then
  // true, and the note is shown once although two files were tried.
  opener.failing = {"NOTES.txt"};
  EXPECT_TRUE(ShowTextDocument(Context(), doc.string(), "NOTES"));
  EXPECT_EQ(opener.calls,
            (std::vector<std::string>{"file " + twin.string(), "file " + doc.string()}));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(Last(),
            "When you are finished viewing the NOTES document, click on the [X] box in the upper "
            "right corner to return to the Velmora.");
}

TEST_F(ViewersTest, PathWithBlanksArrivesWhole) {
  const fs::path doc = folder.Write("Calc Error Log.txt", "errors");
  EXPECT_TRUE(ShowTextDocument(Context(), doc.string(), "Calc Error Log.txt"));
  // The document already ends in .txt, so it is handed over once and not again as its own twin.
  // The blanks in the name do not split it.
  EXPECT_EQ(opener.calls, (std::vector<std::string>{"file " + doc.string()}));
}

TEST_F(ViewersTest, NothingOpensTheDocumentNamesItsPath) {
  const fs::path doc = folder.Write("readmeold.doc", "old");
  opener.failAll = true;
  EXPECT_FALSE(ShowTextDocument(Context(), doc.string(), "README.DOC"));
  EXPECT_EQ(Last(), "An appropriate viewer was not found on your system.\r\r" + doc.string());
}

TEST_F(ViewersTest, MissingDocumentIsReportedWithoutAViewer) {
  const std::string path = (folder.path() / "gone.doc").string();
  EXPECT_FALSE(ShowTextDocument(Context(), path, "README.DOC"));
  // The file is looked for before the opener is called, so a missing document gets its own message
  // and not the one about a missing viewer.
  EXPECT_TRUE(opener.calls.empty());
  EXPECT_EQ(Last(), "This document was not found:\r\r" + path);
}

TEST_F(ViewersTest, ManualNoteComesOnceARun) {
  folder.Write("TEXT/VMPMan4.pdf", "%PDF");
  folder.Write("TEXT/Supp4.pdf", "%PDF");
  ShowManual(Context(), "VMPMan");
  ShowManual(Context(), "Supp");
  // Both manuals open, but the note comes with the first one only.
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(Last().find("When finished viewing the manual"), std::string::npos);
  ASSERT_EQ(opener.calls.size(), 2u);
  EXPECT_EQ(opener.calls[0], "file " + (folder.path() / "TEXT/VMPMan4.pdf").string());
  EXPECT_EQ(opener.calls[1], "file " + (folder.path() / "TEXT/Supp4.pdf").string());
}

TEST_F(ViewersTest, MissingManualIsNamedBeforeAnyViewer) {
  ShowManual(Context(), "VMPMan");
  EXPECT_TRUE(opener.calls.empty());
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(Last().find("VMPMan4.pdf"), std::string::npos) << Last();
  // A missing manual does not use up the note: the flag stays 0, so the next manual that opens in
  // this run still brings it.
  EXPECT_EQ(run.ManualHintShown, 0);
}

TEST_F(ViewersTest, OlderReaderPathChoosesTheOlderManual) {
  EXPECT_EQ(ManualFileName(config, "VMPMan"), "VMPMan4.pdf");
  // The path is only looked at as text; nothing has to exist there. With the 3.0 reader in it, the
  // file name ends in 3 instead of the 4 given for an empty setting.
  config.PdfReaderPath = "C:\\Program Files\\Adobe\\Acrobat 3.0\\Reader\\ACRORD32.EXE";
  EXPECT_EQ(ManualFileName(config, "VMPMan"), "VMPMan3.pdf");
  EXPECT_EQ(ManualFileName(config, "Supp"), "Supp3.pdf");
}

TEST_F(ViewersTest, StoredProgramPathsAreNeverStarted) {
  // Programs that would leave a mark if anything ran them.
  const fs::path mark = folder.path() / "ran";
  const fs::path program = folder.Write("browser.sh", "#!/bin/sh\ntouch '" + mark.string() + "'\n");
  // The script must be executable, or the missing mark below would prove nothing.
  fs::permissions(program, fs::perms::owner_all);
  config.BrowserPath = program.string();
  config.PdfReaderPath = program.string();
  folder.Write("TEXT/VMPMan4.pdf", "%PDF");
  ShowWebPage(Context(), kMakerWebAddress, kMakerWebAddress);
  ShowManual(Context(), "VMPMan");
  // Both documents must have gone through the opener, so the missing mark cannot come from the
  // calls having done nothing.
  EXPECT_EQ(opener.calls,
            (std::vector<std::string>{std::string("web ") + kMakerWebAddress,
                                      "file " + (folder.path() / "TEXT/VMPMan4.pdf").string()}));
  EXPECT_FALSE(fs::exists(mark));
  EXPECT_EQ(config.BrowserPath, program.string());
}

TEST_F(ViewersTest, OnlySecureAddressesReachTheBrowser) {
  ShowWebPage(Context(), "file:///etc/passwd", "x");
  ShowWebPage(Context(), "http://example.com/", "x");
  // Neither the file address nor the plain http one reaches the opener. The user gets a message
  // with the address to visit instead. The scheme is compared without regard to case, so HTTPS in
  // capitals passes.
  EXPECT_TRUE(opener.calls.empty());
  EXPECT_NE(Last().find("visit:\r\r    http://example.com/\r\r"), std::string::npos) << Last();
  ShowWebPage(Context(), "HTTPS://example.com/", "x");
  EXPECT_EQ(opener.calls.size(), 1u);
}

TEST_F(ViewersTest, FailedWebPageGivesTheAddressToVisit) {
  opener.failAll = true;
  ShowWebPage(Context(), kMakerWebAddress, kMakerWebAddress);
  // The note about closing the window is shown even though opening fails, and the message with the
  // address follows it.
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text,
            std::string("When you are finished viewing the '") + kMakerWebAddress +
                "' web site, click on the [X] box in the upper right corner to return to the "
                "Velmora.");
  EXPECT_NE(Last().find(std::string("    ") + kMakerWebAddress), std::string::npos);
}

TEST_F(ViewersTest, ReadmeIsShownThroughAFreshCopy) {
  folder.Write("readme.doc", "new list\r\n");
  folder.Write("readme1.doc", "stale copy");
  ShowReadme(Context());
  // The old copy must be overwritten before it is shown. The viewer gets readme1.doc and never
  // readme.doc itself.
  EXPECT_EQ(folder.Read("readme1.doc"), "new list\r\n");
  EXPECT_EQ(opener.calls,
            (std::vector<std::string>{"file " + (folder.path() / "readme1.doc").string()}));
  EXPECT_NE(Last().find("README.DOC document"), std::string::npos);
}

TEST_F(ViewersTest, MissingReadmeIsReportedAndNoCopyMade) {
  ShowReadme(Context());
  EXPECT_TRUE(opener.calls.empty());
  EXPECT_FALSE(fs::exists(folder.path() / "readme1.doc"));
  EXPECT_NE(Last().find("readme.doc"), std::string::npos);
}

}  // namespace
}  // namespace vm
