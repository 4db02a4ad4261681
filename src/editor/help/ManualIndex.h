#pragma once
// The user manual as the help window sees it: its pages in the order of the
// contents page, the sections of each page (its anchors), and the plain text
// of every page for the search.
#include <QString>
#include <QStringList>
#include <filesystem>
#include <vector>

namespace tessaly {

struct ManualSection {
  QString anchor;
  QString heading;
};

struct ManualPage {
  QString file;  // file name inside the manual folder
  QString title;
  std::vector<ManualSection> sections;
  QString plainText;
};

struct ManualHit {
  QString file;
  QString title;
};

class ManualIndex {
 public:
  // Reads the contents page and every page it links, in link order. A missing
  // folder gives an empty manual.
  static ManualIndex Load(const std::filesystem::path& folder);

  const std::filesystem::path& Folder() const { return folder_; }
  const std::vector<ManualPage>& Pages() const { return pages_; }
  const ManualPage* Find(const QString& file) const;
  // Every section heading of the manual, sorted without regard to case, with
  // its link ("page.html#anchor").
  std::vector<std::pair<QString, QString>> Keywords() const;
  // Pages whose text holds every word of `query` (letter case ignored), in
  // contents order.
  std::vector<ManualHit> Search(const QString& query) const;

 private:
  std::filesystem::path folder_;
  std::vector<ManualPage> pages_;
};

// The HTML page's links ("href" values) and anchors ("name" values); used by
// the index and by the manual's consistency checks.
QStringList HtmlLinks(const QString& html);
QStringList HtmlAnchors(const QString& html);
QString ReadManualFile(const std::filesystem::path& file);

}  // namespace tessaly
