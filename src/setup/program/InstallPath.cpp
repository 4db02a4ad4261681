/*
 * Lets the player choose an installation folder from a folder tree or by typing a path. Selecting
 * in the tree copies the path to the edit line, and OK is enabled only for absolute text. On OK
 * the path is normalised and checked against the drive table, and a missing folder is created
 * after asking. Only a path that passes these checks is stored, and the dialog then closes.
 */
#include "setup/program/InstallPath.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/FileUtils.h"
#include "platform/Paths.h"
#include "setup/install/GameInstall.h"

namespace tessaly {

namespace fs = std::filesystem;

TFormInstallPath::TFormInstallPath(QWidget* owner, IPrompter& prompter, const fs::path& folder,
                                   DriveInfo drives)
    : QDialog(owner), prompter_(prompter), drives_(std::move(drives)), folder_(folder) {
  setObjectName(QStringLiteral("FormInstallPath"));
  setWindowTitle(QStringLiteral("Installation Path"));
  auto* layout = new QVBoxLayout(this);
  model_ = new QFileSystemModel(this);
  // Lists folders only, hidden ones included, without the . and .. entries.
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
  model_->setRootPath(QDir::rootPath());
  tree_ = new QTreeView;
  tree_->setObjectName(QStringLiteral("FolderView"));
  tree_->setModel(model_);
  tree_->setHeaderHidden(true);
  // Every column but the name is hidden.
  for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
  tree_->setMinimumSize(300, 260);
  layout->addWidget(tree_);
  edit_ = new QLineEdit;
  edit_->setObjectName(QStringLiteral("EditPath"));
  // Typed paths are cut at 250 characters.
  edit_->setMaxLength(250);
  layout->addWidget(edit_);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("OK(&O)"));
  ok_->setObjectName(QStringLiteral("ButtonOk"));
  ok_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("ButtonCancel"));
  row->addWidget(ok_);
  row->addWidget(cancel);
  layout->addLayout(row);

  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TFormInstallPath::TreeSelectionChanged);
  connect(edit_, &QLineEdit::textChanged, this, &TFormInstallPath::EditChanged);
  connect(ok_, &QPushButton::clicked, this, &TFormInstallPath::ButtonOkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // The wait cursor covers the lookup of the start folder in the model.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QModelIndex start = model_->index(QString::fromStdString(folder.string()));
  // A folder the model cannot find leaves the tree without a selection.
  if (start.isValid()) {
    tree_->setCurrentIndex(start);
    tree_->scrollTo(start);
  }
  QApplication::restoreOverrideCursor();
  // Set after the tree selection, so the edit shows the given folder text. EditChanged runs
  // explicitly because setText emits nothing when the text is unchanged.
  edit_->setText(QString::fromStdString(folder.string()));
  EditChanged();
}

void TFormInstallPath::TreeSelectionChanged() {
  QModelIndex current = tree_->currentIndex();
  if (current.isValid()) edit_->setText(model_->filePath(current));
}

void TFormInstallPath::EditChanged() {
  ok_->setEnabled(QDir::isAbsolutePath(edit_->text()));
}

void TFormInstallPath::Refuse(std::string_view text) {
  prompter_.ShowMessageBox(text, kSetupCaption, msgbox::kIconError);
}

void TFormInstallPath::ButtonOkClick() {
  // Relative parts are resolved and normalised, then a separator is appended, so /games/../opt
  // becomes /opt/.
  const fs::path chosen = AddTrailingDelimiter(fs::absolute(edit_->text().toStdString()).lexically_normal());
  // Floppy and CD drives are refused first, then drives that are not ready, all before anything is
  // created.
  if (drives_.IsFloppy(chosen) || drives_.TypeOf(chosen) == DriveType::kCdRom)
    return Refuse(kCannotSetPathText);
  if (!drives_.IsReady(chosen)) return Refuse(kDeviceNotReadyText);
  std::error_code ec;
  // A missing folder needs a Yes before it is made, and No leaves the dialog open; an is_directory
  // error also counts as missing.
  if (!fs::is_directory(chosen, ec)) {
    if (prompter_.ShowMessageBox(kAskCreateNewFolderText, kSetupCaption,
                                 msgbox::kIconQuestion | msgbox::kYesNo) == msgbox::kIdNo) {
      return;
    }
    if (!EnsureFolder(chosen)) return Refuse(kCannotCreateFolderText);
  }
  // folder_ changes only here, so the dialog keeps the original folder when it is cancelled.
  folder_ = chosen;
  accept();
}

}  // namespace tessaly
