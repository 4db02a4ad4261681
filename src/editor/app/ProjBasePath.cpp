#include "editor/app/ProjBasePath.h"

#include <QDir>
#include <QVBoxLayout>

#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/RuntimeData.h"
#include "platform/FileUtils.h"
#include "platform/Paths.h"

namespace tessaly {

namespace fs = std::filesystem;

TFormProjectBasePath::TFormProjectBasePath(QWidget* owner, IPrompter& prompter, const fs::path& folder,
                                           DriveInfo drives)
    : TFormLcfBase(owner), prompter_(prompter), drives_(std::move(drives)) {
  setObjectName(QStringLiteral("FormProjectBasePath"));
  setWindowTitle(QStringLiteral("Project Base Path"));
  auto* layout = new QVBoxLayout(this);

  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model_->setRootPath(QDir::rootPath());
  tree_ = new QTreeView;
  tree_->setObjectName(QStringLiteral("TreeViewFolders"));
  tree_->setModel(model_);
  tree_->setHeaderHidden(true);
  for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
  tree_->setMinimumSize(300, 260);
  layout->addWidget(tree_);

  edit_ = NamedEdit(QStringLiteral("EditPath"), 250);
  layout->addWidget(edit_);
  ok_ = AddOkCancelRow(this, layout);

  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TFormProjectBasePath::TreeSelectionChanged);
  connect(edit_, &QLineEdit::textChanged, this, &TFormProjectBasePath::EditChanged);
  connect(ok_, &QPushButton::clicked, this, &TFormProjectBasePath::ButtonOkClick);

  // The model reads folders in the background: the tree follows each level as
  // it arrives until the current folder itself can be shown.
  startText_ = QDir::cleanPath(PathText(folder));
  startFollower_ = connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
    ShowStartFolder();
    // Once the folder holding it is read, the row stays where it is.
    if (QDir::cleanPath(loaded) == QFileInfo(startText_).path()) disconnect(startFollower_);
  });
  ShowStartFolder();
  edit_->setText(PathText(folder));
  EditChanged();
}

void TFormProjectBasePath::ShowStartFolder() {
  const QModelIndex start = model_->index(startText_);
  if (!start.isValid()) return;
  if (tree_->currentIndex() != start) tree_->setCurrentIndex(start);
  tree_->scrollTo(start, QAbstractItemView::PositionAtCenter);
}

bool TFormProjectBasePath::IsAcceptableText(const QString& text) {
  return text.size() >= 3 && QDir::isAbsolutePath(text) && QFileInfo(text).isDir();
}

void TFormProjectBasePath::TreeSelectionChanged() {
  QModelIndex current = tree_->currentIndex();
  if (current.isValid()) edit_->setText(model_->filePath(current));
}

void TFormProjectBasePath::EditChanged() {
  ok_->setEnabled(IsAcceptableText(edit_->text()));
}

void TFormProjectBasePath::ButtonOkClick() {
  fs::path chosen = AddTrailingDelimiter(fs::absolute(PathFromText(edit_->text())).lexically_normal());
  DriveType type = drives_.TypeOf(chosen);
  if (type == DriveType::kCdRom || drives_.IsFloppy(chosen)) {
    ErrorBox(prompter_, kPathCannotBeSetText);
    return;
  }
  if (!drives_.IsReady(chosen)) {
    ErrorBox(prompter_, kDeviceNotPreparedText);
    return;
  }
  std::error_code ec;
  if (!fs::is_directory(chosen, ec)) {
    if (ShowMessageBox(prompter_, kAskCreateFolderText, msgbox::kIconQuestion | msgbox::kYesNo) ==
        msgbox::kIdNo) {
      return;
    }
    if (!EnsureFolder(chosen)) {
      ErrorBox(prompter_, kUnableToCreateFolderText);
      return;
    }
  }
  folder_ = chosen;
  accept();
}

}  // namespace tessaly
