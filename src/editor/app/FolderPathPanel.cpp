/*
 * Provides the folder-choosing panel shared by the folder dialogs, and the confirm-and-create step
 * for a folder that does not exist yet. The constructor builds the tree, the path edit and the OK
 * row into the dialog's layout. Selecting in the tree writes into the edit, and every text change
 * re-runs the dialog's acceptable rule to enable or disable OK. Because the file system model
 * loads in the background, a temporary connection keeps moving the tree to the start folder until
 * that folder's parent has loaded.
 */
#include "editor/app/FolderPathPanel.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>

#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/ProjBasePath.h"
#include "editor/app/RuntimeData.h"
#include "platform/FileUtils.h"
#include "platform/Paths.h"

namespace tessaly {

namespace fs = std::filesystem;

TFolderPathPanel::TFolderPathPanel(QDialog* dialog, QVBoxLayout* layout, const fs::path& start,
                                   Options options)
    : QObject(dialog), options_(std::move(options)) {
  model_ = new QFileSystemModel(this);
  // Only folders are listed, without "." and ".."; hidden folders appear only when the options ask
  // for them.
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot |
                    (options_.showHidden ? QDir::Hidden : QDir::Filters()));
  // Setting the root path starts the model's loading from the file system root; the tree can then
  // reach every folder below it.
  model_->setRootPath(QDir::rootPath());
  tree_ = new QTreeView;
  tree_->setObjectName(options_.treeName);
  tree_->setModel(model_);
  tree_->setHeaderHidden(true);
  // Column 0 holds the name; size, type and date columns are hidden.
  for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
  tree_->setMinimumSize(300, 260);
  layout->addWidget(tree_);

  edit_ = NamedEdit(QStringLiteral("EditPath"), 250);
  layout->addWidget(edit_);
  ok_ = AddOkCancelRow(dialog, layout);

  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TFolderPathPanel::TreeSelectionChanged);
  connect(edit_, &QLineEdit::textChanged, this, &TFolderPathPanel::EditChanged);

  // The model reads folders in the background: the tree follows each level as
  // it arrives until the start folder itself can be shown.
  startText_ = QDir::cleanPath(PathText(start));
  startFollower_ = connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
    ShowStartFolder();
    // Once the folder holding it is read, the row stays where it is.
    if (QDir::cleanPath(loaded) == QFileInfo(startText_).path()) disconnect(startFollower_);
  });
  // The first try succeeds only if the model already has the start folder loaded; otherwise the
  // directoryLoaded connection keeps trying.
  ShowStartFolder();
  // The edit is set after ShowStartFolder, so it shows the start path as given, not the model's
  // spelling of it.
  edit_->setText(PathText(start));
  // Called directly because setText emits textChanged only when the text actually changes; with an
  // empty start path, OK would otherwise keep its initial state.
  EditChanged();
}

fs::path TFolderPathPanel::ChosenFolder() const {
  // For example, "proj/../games/x" relative to /home/u becomes /home/u/games/x/.
  return AddTrailingDelimiter(fs::absolute(PathFromText(edit_->text())).lexically_normal());
}

void TFolderPathPanel::ShowStartFolder() {
  const QModelIndex start = model_->index(startText_);
  // The index stays invalid until the model has loaded the levels above the start folder.
  if (!start.isValid()) return;
  // The current index is set only when it differs; the tree is still scrolled on every call,
  // keeping the row centred while later levels load.
  if (tree_->currentIndex() != start) tree_->setCurrentIndex(start);
  tree_->scrollTo(start, QAbstractItemView::PositionAtCenter);
}

void TFolderPathPanel::TreeSelectionChanged() {
  const QModelIndex current = tree_->currentIndex();
  // Only a valid row writes the edit, so clearing the selection leaves the typed path alone.
  if (current.isValid()) edit_->setText(model_->filePath(current));
}

void TFolderPathPanel::EditChanged() {
  ok_->setEnabled(options_.acceptable(edit_->text()));
}

// An existing folder returns true at once. is_directory with an error code treats unreadable paths
// as absent instead of throwing.
bool ConfirmOrCreateFolder(IPrompter& prompter, const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  // Only No stops here; any other answer goes on to create the folder.
  if (ShowMessageBox(prompter, kAskCreateFolderText, msgbox::kIconQuestion | msgbox::kYesNo) ==
      msgbox::kIdNo) {
    return false;
  }
  bool made;
  {
    // The wait cursor is scoped to the creation alone, so it is restored before any error box
    // appears.
    TWaitCursor wait;
    made = EnsureFolder(folder);
  }
  if (!made) ErrorBox(prompter, kUnableToCreateFolderText);
  return made;
}

}  // namespace tessaly
