/*
 * Builds a modeless help window from a ManualIndex loaded once at construction: a contents tree of
 * pages and their sections, an index list of section headings with a filter, and a word search.
 * Each list or tree item carries a "file#anchor" link under one data role. Clicking or activating
 * any item passes that link to Open, which splits it and points the text browser at the file
 * inside the manual folder. The Show methods pick a tab, open a page and bring the window to the
 * front.
 */
#include "editor/help/HelpWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessaly {

namespace {

constexpr int kLinkRole = Qt::UserRole;

QString LinkOf(const HelpTarget& target) {
  // The anchor is added after '#' only when present, so a target with an empty anchor opens the
  // top of the page.
  QString link = QString::fromUtf8(target.page.data(), int(target.page.size()));
  if (!target.anchor.empty()) link += QLatin1Char('#') + QString::fromStdString(target.anchor);
  return link;
}

}  // namespace

THelpWindow::THelpWindow(std::filesystem::path manualFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), manual_(ManualIndex::Load(manualFolder)) {
  setObjectName(QStringLiteral("FormHelp"));
  setWindowTitle(QStringLiteral("Tessaly Help"));
  navigation_ = new QTabWidget;
  navigation_->setObjectName(QStringLiteral("HelpNavigation"));
  navigation_->addTab(BuildContentsTab(), QStringLiteral("Contents"));
  navigation_->addTab(BuildIndexTab(), QStringLiteral("Index"));
  navigation_->addTab(BuildSearchTab(), QStringLiteral("Search"));
  browser_ = new QTextBrowser;
  browser_->setObjectName(QStringLiteral("HelpBrowser"));
  browser_->setOpenExternalLinks(true);
  // Relative links and images inside manual pages resolve against the manual folder.
  browser_->setSearchPaths({QString::fromStdString(manual_.Folder().string())});
  auto* splitter = new QSplitter;
  splitter->addWidget(navigation_);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({220, 580});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter);
  resize(820, 600);
}

QWidget* THelpWindow::BuildContentsTab() {
  contents_ = new QTreeWidget;
  contents_->setObjectName(QStringLiteral("HelpContents"));
  contents_->setHeaderHidden(true);
  for (const ManualPage& page : manual_.Pages()) {
    auto* pageItem = new QTreeWidgetItem(contents_, {page.title});
    pageItem->setData(0, kLinkRole, page.file);
    for (const ManualSection& section : page.sections) {
      auto* item = new QTreeWidgetItem(pageItem, {section.heading});
      item->setData(0, kLinkRole, page.file + QLatin1Char('#') + section.anchor);
    }
  }
  connect(contents_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { Open(item->data(0, kLinkRole).toString()); });
  // Both activation and a single click open the item, so keyboard and mouse selection behave
  // alike.
  connect(contents_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { Open(item->data(0, kLinkRole).toString()); });
  return contents_;
}

QWidget* THelpWindow::BuildIndexTab() {
  auto* tab = new QWidget;
  indexFilter_ = new QLineEdit;
  indexFilter_->setObjectName(QStringLiteral("HelpIndexFilter"));
  indexFilter_->setPlaceholderText(QStringLiteral("Type a keyword"));
  indexList_ = new QListWidget;
  indexList_->setObjectName(QStringLiteral("HelpIndexList"));
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(indexFilter_);
  layout->addWidget(indexList_);
  connect(indexFilter_, &QLineEdit::textChanged, this, &THelpWindow::FillIndex);
  connect(indexList_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { Open(item->data(kLinkRole).toString()); });
  connect(indexList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Open(item->data(kLinkRole).toString()); });
  // The index starts unfiltered, listing every keyword before any typing.
  FillIndex({});
  return tab;
}

QWidget* THelpWindow::BuildSearchTab() {
  auto* tab = new QWidget;
  searchEdit_ = new QLineEdit;
  searchEdit_->setObjectName(QStringLiteral("HelpSearchEdit"));
  auto* button = new QPushButton(QStringLiteral("&Search"));
  button->setObjectName(QStringLiteral("HelpSearchButton"));
  searchResults_ = new QListWidget;
  searchResults_->setObjectName(QStringLiteral("HelpSearchResults"));
  auto* row = new QHBoxLayout;
  row->addWidget(searchEdit_);
  row->addWidget(button);
  auto* layout = new QVBoxLayout(tab);
  layout->addLayout(row);
  layout->addWidget(searchResults_);
  connect(button, &QPushButton::clicked, this, &THelpWindow::RunSearch);
  connect(searchEdit_, &QLineEdit::returnPressed, this, &THelpWindow::RunSearch);
  connect(searchResults_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { Open(item->data(kLinkRole).toString()); });
  connect(searchResults_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Open(item->data(kLinkRole).toString()); });
  return tab;
}

void THelpWindow::FillIndex(const QString& filter) {
  indexList_->clear();
  for (const auto& [keyword, link] : manual_.Keywords()) {
    // The list is rebuilt on every change of the filter text, keeping keywords that contain it in
    // any case; an empty filter keeps all.
    if (!filter.isEmpty() && !keyword.contains(filter, Qt::CaseInsensitive)) continue;
    auto* item = new QListWidgetItem(keyword, indexList_);
    item->setData(kLinkRole, link);
  }
}

void THelpWindow::RunSearch() {
  searchResults_->clear();
  const QString query = searchEdit_->text();
  const auto hits = manual_.Search(query);
  for (const ManualHit& hit : hits) {
    auto* item = new QListWidgetItem(hit.title, searchResults_);
    item->setData(kLinkRole, hit.file);
  }
  if (hits.empty()) {
    auto* none = new QListWidgetItem(QStringLiteral("No page holds these words."), searchResults_);
    // The placeholder has no flags, so it cannot be selected, and its missing link would make Open
    // return at once.
    none->setFlags(Qt::NoItemFlags);
    return;
  }
  Open(hits.front().file);
  // The first hit is shown, with the query's first space-separated word found and highlighted in
  // it.
  browser_->find(query.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0));
}

void THelpWindow::Open(const QString& link) {
  if (link.isEmpty()) return;
  // "database.html#actors" splits into file "database.html" and anchor "actors"; without '#', the
  // anchor part is empty and the page opens at its top.
  const QString file = link.section(QLatin1Char('#'), 0, 0);
  const QString anchor = link.section(QLatin1Char('#'), 1);
  QUrl url = QUrl::fromLocalFile(QString::fromStdString((manual_.Folder() / file.toStdString()).string()));
  if (!anchor.isEmpty()) url.setFragment(anchor);
  browser_->setSource(url);
  // The anchor is scrolled to explicitly as well as set as the URL fragment.
  if (!anchor.isEmpty()) browser_->scrollToAnchor(anchor);
}

void THelpWindow::Present() {
  show();
  raise();
  activateWindow();
}

void THelpWindow::ShowContents() {
  navigation_->setCurrentIndex(0);
  Open(QString::fromUtf8(kHelpContentsPage.data(), int(kHelpContentsPage.size())));
  Present();
}

void THelpWindow::ShowIndex() {
  navigation_->setCurrentIndex(1);
  // The index page opens only when the browser shows nothing yet, so asking for the index keeps
  // the page already on screen.
  if (browser_->source().isEmpty())
    Open(QString::fromUtf8(kHelpIndexPage.data(), int(kHelpIndexPage.size())));
  Present();
  indexFilter_->setFocus();
}

void THelpWindow::ShowTarget(const HelpTarget& target) {
  Open(LinkOf(target));
  Present();
}

void THelpWindow::ShowContext(int32_t contextNumber) {
  if (auto target = HelpTargetFor(contextNumber)) {
    ShowTarget(*target);
  } else {
    ShowContents();
  }
}

QString THelpWindow::CurrentPage() const {
  // Only the file name of the source is returned, without the folder; the anchor comes from the
  // URL fragment.
  return browser_->source().fileName();
}

QString THelpWindow::CurrentAnchor() const {
  return browser_->source().fragment();
}

}  // namespace tessaly
