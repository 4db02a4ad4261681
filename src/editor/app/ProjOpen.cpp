/*
 * The Open Project dialog lists the project folders under the project base path with their game
 * titles, and lets the user open, rename or delete one, or switch to another base folder. Each
 * button handler takes the folder name from SelectedFolder, works on base path / name, and then
 * calls FillList so the rows match the disk again. Renaming goes through TFormProjectRename, which
 * moves the folder first, then passes the old and new paths to the RenameNotice, and only then
 * rewrites the game title in the project's own code page. The base path is read again from the
 * settings at each action rather than kept in the dialog.
 */
#include "editor/app/ProjOpen.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "core/project/ProjectFiles.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/ProjNew.h"
#include "editor/resources/EditorPictures.h"
#include "platform/Paths.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

// FitTitleColumn subtracts this width from the viewport width, so the two columns together fill
// the list.
constexpr int kFolderColumnWidth = 88;

// Only the first "%s" is replaced, and a pattern without one comes back unchanged; "Project '%s'
// will be deleted..." with "Game1" gives "Project 'Game1' will be deleted...".
std::string Replace(std::string_view pattern, std::string_view value) {
  size_t at = pattern.find("%s");
  if (at == std::string_view::npos) return std::string(pattern);
  return std::string(pattern.substr(0, at)).append(value).append(pattern.substr(at + 2));
}

}  // namespace

TFormProjectRename::TFormProjectRename(QWidget* owner, TRuntimeData& data, const std::string& folderName,
                                       RenameNotice notice)
    : TFormLcfBase(owner), data_(data), notice_(std::move(notice)), oldFolderName_(folderName) {
  setObjectName(QStringLiteral("FormProjectRename"));
  setWindowTitle(QStringLiteral("Change Name"));
  const fs::path folder = data_.ProjectBasePath() / folderName;
  // The code page has to be read before the title edit is built with it. The raw title bytes are
  // kept in oldTitle_ so that ProjectBytes can keep text the user left untouched as it was.
  codePage_ = ProjectCodePage(folder);
  oldTitle_ = ReadGameTitle(folder);
  auto* layout = new QVBoxLayout(this);
  edit_folder_ = NamedEdit(QStringLiteral("EditFolderName"), 40);
  edit_title_ = NamedTextEdit(QStringLiteral("EditGameTitle"), 40, codePage_);
  edit_folder_->setText(QString::fromStdString(folderName));
  edit_title_->setText(ProjectText(oldTitle_, codePage_));
  layout->addWidget(GroupBoxWith(QStringLiteral("Folder Name"), edit_folder_));
  layout->addWidget(GroupBoxWith(QStringLiteral("Game Title"), edit_title_));
  QPushButton* ok = AddOkCancelRow(this, layout);
  setMinimumWidth(300);
  connect(ok, &QPushButton::clicked, this, &TFormProjectRename::ButtonOkClick);
}

// Steps run in this order: check the name, rename the folder if the name changed, notify, write
// the title, accept. Each error shows a box and leaves the dialog open.
void TFormProjectRename::ButtonOkClick() {
  const std::string newName = FolderName();
  if (HasInvalidFolderNameChars(newName)) {
    ErrorBox(data_.Prompter(), kInvalidFolderCharsText);
    return;
  }
  const fs::path base = data_.ProjectBasePath();
  const fs::path oldFolder = base / oldFolderName_;
  const fs::path newFolder = base / newName;
  std::error_code ec;
  if (newName != oldFolderName_) {
    // rename() would replace an empty folder of the new name; a name in use is refused instead.
    bool renamed =
        IsSingleFolderName(newName) && fs::is_directory(oldFolder, ec) && !fs::exists(newFolder, ec);
    // The checks only allow the attempt; with an error_code, fs::rename reports failure through ec
    // instead of throwing, and that decides the result.
    if (renamed) {
      fs::rename(oldFolder, newFolder, ec);
      renamed = !ec;
    }
    if (!renamed) {
      ErrorBox(data_.Prompter(), kFolderNotRenamedText);
      return;
    }
  } else if (!fs::is_directory(oldFolder, ec)) {
    ErrorBox(data_.Prompter(), kFolderNotRenamedText);
    return;
  }
  // The notice comes after the folder has its new name and before the title is written, so a
  // failing title write still leaves the folder renamed and the notice given.
  if (notice_) notice_(oldFolder.string(), newFolder.string());
  try {
    // The title goes into newFolder, because the folder has already moved there.
    WriteGameTitle(newFolder, ProjectBytes(edit_title_->text(), codePage_, oldTitle_));
  } catch (const std::exception& error) {
    ErrorBox(data_.Prompter(), error.what());
    return;
  }
  accept();
}

TFormProjectOpen::TFormProjectOpen(QWidget* owner, TRuntimeData& data, RenameNotice notice)
    : TFormLcfBase(owner), data_(data), notice_(std::move(notice)) {
  setObjectName(QStringLiteral("FormProjectOpen"));
  setWindowTitle(QStringLiteral("Open Project"));
  auto* layout = new QVBoxLayout(this);

  list_ = new QTreeWidget;
  list_->setObjectName(QStringLiteral("ListView1"));
  list_->setColumnCount(2);
  list_->setHeaderLabels({QStringLiteral("Folder Name"), QStringLiteral("Game Title")});
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setColumnWidth(0, kFolderColumnWidth);
  list_->setMinimumSize(340, 220);
  list_->header()->setStretchLastSection(true);
  layout->addWidget(GroupBoxWith(QStringLiteral("Project List"), list_));

  base_path_ = new TBasePathBox;
  layout->addWidget(GroupBoxWith(QStringLiteral("Project Base Path"), base_path_));

  auto* row = new QHBoxLayout;
  QPushButton* open = NamedButton(QStringLiteral("ButtonOpen"), QStringLiteral("&Open"));
  open->setDefault(true);
  QPushButton* cancel = NamedButton(QStringLiteral("ButtonCancel"), QStringLiteral("Cancel"));
  QPushButton* rename = NamedButton(QStringLiteral("ButtonRename"), QStringLiteral("&Rename..."));
  QPushButton* remove = NamedButton(QStringLiteral("ButtonDelete"), QStringLiteral("&Delete..."));
  for (QPushButton* button : {open, cancel, rename, remove}) row->addWidget(button);
  layout->addLayout(row);

  connect(open, &QPushButton::clicked, this, &TFormProjectOpen::ButtonOpenClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(rename, &QPushButton::clicked, this, &TFormProjectOpen::ButtonRenameClick);
  connect(remove, &QPushButton::clicked, this, &TFormProjectOpen::ButtonDeleteClick);
  // A double-click on a row does the same as the Open button.
  connect(list_, &QTreeWidget::itemDoubleClicked, this, &TFormProjectOpen::ButtonOpenClick);
  connect(base_path_, &QPushButton::clicked, this, &TFormProjectOpen::DashBoxBasePathClick);

  // No folder name is passed, so the first row is selected.
  FillList();
}

// The row chosen for selection is the last one whose name equals folderName. Sorted rows "A", "B",
// "C" with "B" select B; with "" or an unknown name they select A.
void TFormProjectOpen::FillList(const std::string& folderName) {
  const fs::path base = data_.ProjectBasePath();
  base_path_->SetFolder(base);
  list_->clear();
  const QIcon icon = ProjectIcon();
  for (const std::string& name : ListProjectFolders(base)) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, QString::fromStdString(name));
    const fs::path folder = base / name;
    // Each title is decoded with its own folder's code page, since projects in one base folder can
    // differ.
    item->setText(1, ProjectText(ReadGameTitle(folder), ProjectCodePage(folder)));
    item->setIcon(0, icon);
  }
  // Sorting comes before the selection, so "first row" means the first folder name in ascending
  // order.
  list_->sortItems(0, Qt::AscendingOrder);
  QTreeWidgetItem* select = list_->topLevelItemCount() > 0 ? list_->topLevelItem(0) : nullptr;
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    if (list_->topLevelItem(i)->text(0).toStdString() == folderName) select = list_->topLevelItem(i);
  }
  if (select) {
    list_->setCurrentItem(select);
    list_->scrollToItem(select);
  }
  FitTitleColumn();
}

// The title column gets the rest of the viewport, at least 40. A viewport 336 wide gives 248; one
// 100 wide gives 12, raised to 40.
void TFormProjectOpen::FitTitleColumn() {
  int width = list_->viewport()->width() - kFolderColumnWidth;
  list_->setColumnWidth(1, std::max(width, 40));
}

std::string TFormProjectOpen::SelectedFolder() const {
  QTreeWidgetItem* item = list_->currentItem();
  // A current item can exist without being selected. The empty string then stands for "no
  // selection", and every button handler returns on it.
  return item && item->isSelected() ? item->text(0).toStdString() : std::string();
}

void TFormProjectOpen::ButtonOpenClick() {
  std::string folder = SelectedFolder();
  if (folder.empty()) return;
  const fs::path base = data_.ProjectBasePath();
  // FillList without a name moves the selection to the first row, so the user has to pick again.
  if (!IsProjectFolder(base / folder)) {  // deleted or moved since the list was filled
    FillList();
    return;
  }
  // The base path in use is written back to the settings before the dialog closes.
  data_.SetProjectBasePath(base);
  chosen_ = folder;
  accept();
}

void TFormProjectOpen::ButtonRenameClick() {
  std::string folder = SelectedFolder();
  if (folder.empty()) return;
  // The rename dialog gets this dialog's notice, so the caller hears of renames made from here.
  TFormProjectRename dialog(this, data_, folder, notice_);
  CenterOverOwner(&dialog);
  // The list is refilled with the new name so the renamed row stays selected; a cancelled rename
  // leaves the list as it was.
  if (dialog.exec() == QDialog::Accepted) FillList(dialog.FolderName());
}

void TFormProjectOpen::ButtonDeleteClick() {
  std::string folder = SelectedFolder();
  if (folder.empty()) return;
  int answer = ShowMessageBox(data_.Prompter(), Replace(kAskDeleteProjectText, folder),
                              msgbox::kIconExclamation | msgbox::kYesNo);
  // Any answer other than Yes deletes nothing.
  if (answer != msgbox::kIdYes) return;
  const fs::path base = data_.ProjectBasePath();
  {
    // The wait cursor lives only in this block, so it is gone again before FillList runs.
    TWaitCursor wait;
    std::error_code ec;
    // This moves the working directory out of the tree being deleted. A failure here is ignored.
    fs::current_path(base, ec);
    DeleteFolderTree(data_.Prompter(), base / folder, base);
  }
  FillList();
}

void TFormProjectOpen::DashBoxBasePathClick() {
  const fs::path current = data_.ProjectBasePath();
  auto chosen = AskProjectBasePath(this, data_, current);
  // The chosen folder gets a trailing separator because ProjectBasePath always returns one;
  // without it an unchanged folder would compare unequal. A cancelled or unchanged choice does
  // nothing.
  if (!chosen || AddTrailingDelimiter(*chosen) == current) return;
  data_.SetProjectBasePath(*chosen);
  FillList();
}

}  // namespace tessaly
