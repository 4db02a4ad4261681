#pragma once
// The help window: the manual's contents, an index of its section headings and
// a search over its pages beside a browser that shows one page. Modeless; one
// window serves every help request of the editor.
#include <QWidget>
#include <filesystem>

#include "editor/help/HelpTopics.h"
#include "editor/help/ManualIndex.h"

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace tessaly {

class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit THelpWindow(std::filesystem::path manualFolder, QWidget* parent = nullptr);

  void ShowContents();
  void ShowIndex();
  // The page of a context number; the contents when the manual has none.
  void ShowContext(int32_t contextNumber);
  void ShowTarget(const HelpTarget& target);

  // The page file and anchor the browser shows ("database.html", "actors").
  QString CurrentPage() const;
  QString CurrentAnchor() const;

 private:
  QWidget* BuildContentsTab();
  QWidget* BuildIndexTab();
  QWidget* BuildSearchTab();
  void FillIndex(const QString& filter);
  void RunSearch();
  void Open(const QString& link);
  void Present();

  ManualIndex manual_;
  QTabWidget* navigation_ = nullptr;
  QTreeWidget* contents_ = nullptr;
  QLineEdit* indexFilter_ = nullptr;
  QListWidget* indexList_ = nullptr;
  QLineEdit* searchEdit_ = nullptr;
  QListWidget* searchResults_ = nullptr;
  QTextBrowser* browser_ = nullptr;
};

}  // namespace tessaly
