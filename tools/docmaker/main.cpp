// Typesets the user's manual and its supplement from their Markdown sources
// into the PDF files the Help menu opens. The output does not depend on the
// day it is made: the creation date written into the PDF is a fixed stamp,
// so remaking an unchanged document gives the same file.
//
//   velmora_docmaker OUTPUT.pdf TITLE SOURCE.md [SOURCE.md ...]
//
// Several sources are set one after the other, each starting on a new page.
#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <cstdio>

namespace {

// Written in place of the creation date: same length, so the PDF's byte
// offsets stay valid.
constexpr char kFixedStamp[] = "20261201000000";

bool ReadText(const QString& path, QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  text = QString::fromUtf8(file.readAll());
  return true;
}

// Appends one Markdown source to the document, on a new page unless it is
// the first.
void AppendMarkdown(QTextDocument& document, const QString& markdown, bool first) {
  QTextDocument part;
  part.setMarkdown(markdown);
  QTextCursor end(&document);
  end.movePosition(QTextCursor::End);
  if (!first) {
    QTextBlockFormat pageBreak;
    pageBreak.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    end.insertBlock(pageBreak);
  }
  end.insertFragment(QTextDocumentFragment(&part));
}

// Replaces the digits of the creation date (D:yyyyMMddHHmmss) by the fixed stamp.
QByteArray FixCreationDate(QByteArray pdf) {
  const QByteArray key = "/CreationDate (D:";
  qsizetype at = pdf.indexOf(key);
  if (at >= 0 && at + key.size() + 14 <= pdf.size()) {
    pdf.replace(at + key.size(), 14, kFixedStamp);
  }
  return pdf;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: velmora_docmaker OUTPUT.pdf TITLE SOURCE.md [SOURCE.md ...]\n");
    return 2;
  }
  const QString output = args[1];
  const QString title = args[2];

  QTextDocument document;
  QFont body("Liberation Sans");
  body.setPointSizeF(10.5);
  document.setDefaultFont(body);
  for (int i = 3; i < args.size(); ++i) {
    QString markdown;
    if (!ReadText(args[i], markdown)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(args[i]));
      return 1;
    }
    AppendMarkdown(document, markdown, i == 3);
  }

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator("Velmora Pro");
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
    document.print(&writer);
  }
  const QByteArray pdf = FixCreationDate(buffer.data());

  // The shipped file is replaced only once the new one is complete.
  QSaveFile file(output);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
    return 1;
  }
  return 0;
}
