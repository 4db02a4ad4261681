#include "editor/app/ProjDiskPath.h"

#include <QDir>
#include <QVBoxLayout>

#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/ProjBasePath.h"
#include "editor/app/RuntimeData.h"
#include "platform/FileUtils.h"
#include "platform/Paths.h"

namespace tessaly {

namespace fs = std::filesystem;

TFormProjectDiskPath::TFormProjectDiskPath(QWidget* owner, IPrompter& prompter, const fs::path& path,
                                           DriveInfo drives)
    : TFormLcfBase(owner), prompter_(prompter), drives_(std::move(drives)), path_(path) {
  setObjectName(QStringLiteral("FormProjectDiskPath"));
  setWindowTitle(QStringLiteral("Game Disk Creation Path"));
  auto* layout = new QVBoxLayout(this);

  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
  model_->setRootPath(QDir::rootPath());
  tree_ = new QTreeView;
  tree_->setObjectName(QStringLiteral("FolderView"));
  tree_->setModel(model_);
  tree_->setHeaderHidden(true);
  for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
  tree_->setMinimumSize(300, 260);
  layout->addWidget(tree_);

  edit_ = NamedEdit(QStringLiteral("EditPath"), 250);
  layout->addWidget(edit_);
  ok_ = AddOkCancelRow(this, layout);

  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TFormProjectDiskPath::TreeSelectionChanged);
  connect(edit_, &QLineEdit::textChanged, this, &TFormProjectDiskPath::EditChanged);
  connect(ok_, &QPushButton::clicked, this, &TFormProjectDiskPath::ButtonOkClick);

  TWaitCursor wait;
  QModelIndex start = model_->index(PathText(path));
  if (start.isValid()) {
    tree_->setCurrentIndex(start);
    tree_->scrollTo(start);
  }
  edit_->setText(PathText(path));
  EditChanged();
}

bool TFormProjectDiskPath::IsAcceptableText(const QString& text) {
  return text.size() >= 1 && QDir::isAbsolutePath(text);
}

void TFormProjectDiskPath::TreeSelectionChanged() {
  QModelIndex current = tree_->currentIndex();
  if (current.isValid()) edit_->setText(model_->filePath(current));
}

void TFormProjectDiskPath::EditChanged() {
  ok_->setEnabled(IsAcceptableText(edit_->text()));
}

void TFormProjectDiskPath::ButtonOkClick() {
  const fs::path chosen = AddTrailingDelimiter(fs::absolute(PathFromText(edit_->text())).lexically_normal());
  if (drives_.IsFloppy(chosen)) {
    const MountEntry* mount = drives_.MountOf(chosen);
    if (mount && ComponentsBelow(chosen, mount->mountPoint) == 0) {
      path_ = chosen;
      accept();
    } else {
      ErrorBox(prompter_, kPathCannotBeSetText);
    }
    return;
  }
  if (drives_.TypeOf(chosen) == DriveType::kCdRom) {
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
    bool made;
    {
      TWaitCursor wait;
      made = EnsureFolder(chosen);
    }
    if (!made) {
      ErrorBox(prompter_, kUnableToCreateFolderText);
      return;
    }
  }
  path_ = chosen;
  accept();
}

}  // namespace tessaly
