/*
 * Reads the manual from HTML files: the contents page first, then each same-folder page it links
 * to, once. For each page it keeps the title, the h2 and h3 headings that open with a named
 * anchor, and the page's plain text. Keywords pairs every heading with its "file#anchor" link in
 * case-insensitive order, and Search returns the pages whose text holds every word of a query.
 */
#include "editor/help/ManualIndex.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>

#include "editor/help/HelpTopics.h"

namespace tessaly {

namespace {

QStringList AllCaptures(const QString& html, const QRegularExpression& pattern) {
  QStringList values;
  for (auto it = pattern.globalMatch(html); it.hasNext();) values << it.next().captured(1);
  return values;
}

QString PlainText(const QString& html) {
  QTextDocument document;
  document.setHtml(html);
  return document.toPlainText();
}

ManualPage ReadPage(const std::filesystem::path& folder, const QString& file) {
  static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                        QRegularExpression::DotMatchesEverythingOption);
  // A heading counts as a section only when its opening tag is followed directly by an empty named
  // anchor; its text is the heading's inner HTML made plain.
  static const QRegularExpression section(QStringLiteral("<h[23]><a name=\"([^\"]+)\"></a>(.*?)</h[23]>"));
  const QString html = ReadManualFile(folder / file.toStdString());
  ManualPage page{file, title.match(html).captured(1).trimmed(), {}, PlainText(html)};
  for (auto it = section.globalMatch(html); it.hasNext();) {
    const auto match = it.next();
    page.sections.push_back({match.captured(1), PlainText(match.captured(2)).trimmed()});
  }
  return page;
}

}  // namespace

QString ReadManualFile(const std::filesystem::path& file) {
  QFile in(QString::fromStdString(file.string()));
  // An unreadable file reads as an empty string; for the contents page that yields an index with
  // no pages.
  if (!in.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(in.readAll());
}

QStringList HtmlLinks(const QString& html) {
  static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
  return AllCaptures(html, href);
}

QStringList HtmlAnchors(const QString& html) {
  static const QRegularExpression name(QStringLiteral("<a name=\"([^\"]+)\""));
  return AllCaptures(html, name);
}

ManualIndex ManualIndex::Load(const std::filesystem::path& folder) {
  ManualIndex index;
  index.folder_ = folder;
  const QString contents = QString::fromUtf8(kHelpContentsPage.data(), int(kHelpContentsPage.size()));
  const QString contentsHtml = ReadManualFile(folder / kHelpContentsPage);
  if (contentsHtml.isEmpty()) return index;
  index.pages_.push_back(ReadPage(folder, contents));
  for (const QString& link : HtmlLinks(contentsHtml)) {
    const QString file = link.section(QLatin1Char('#'), 0, 0);
    // Links that are only an anchor, that contain '/', or that name a page already read are
    // skipped; the contents page is added first, so links back to it are skipped too.
    if (file.isEmpty() || file.contains(QLatin1Char('/')) || index.Find(file)) continue;
    index.pages_.push_back(ReadPage(folder, file));
  }
  return index;
}

const ManualPage* ManualIndex::Find(const QString& file) const {
  auto it =
      std::find_if(pages_.begin(), pages_.end(), [&](const ManualPage& page) { return page.file == file; });
  return it == pages_.end() ? nullptr : &*it;
}

std::vector<std::pair<QString, QString>> ManualIndex::Keywords() const {
  std::vector<std::pair<QString, QString>> keywords;
  for (const ManualPage& page : pages_) {
    for (const ManualSection& section : page.sections) {
      keywords.emplace_back(section.heading, page.file + QLatin1Char('#') + section.anchor);
    }
  }
  // Stable sort keeps headings that compare equal in page and section order.
  std::stable_sort(keywords.begin(), keywords.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
  return keywords;
}

std::vector<ManualHit> ManualIndex::Search(const QString& query) const {
  const QStringList words = query.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  std::vector<ManualHit> hits;
  if (words.isEmpty()) return hits;
  for (const ManualPage& page : pages_) {
    const bool all = std::all_of(words.begin(), words.end(), [&](const QString& word) {
      // Each word must appear as a case-insensitive substring of the page's text; an empty or
      // all-whitespace query gives no hits.
      return page.plainText.contains(word, Qt::CaseInsensitive);
    });
    if (all) hits.push_back({page.file, page.title});
  }
  return hits;
}

}  // namespace tessaly
