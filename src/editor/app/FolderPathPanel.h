// The part the folder dialogs share: a tree of the file system's folders above
// an edit with the chosen path and the OK/Cancel row. Choosing a folder in the
// tree fills the edit; OK is enabled while the dialog's rule accepts the text;
// the tree opens on the start folder, following the model as it reads the
// levels above it in the background.
#pragma once

#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <filesystem>
#include <functional>

class QDialog;
class QVBoxLayout;

namespace tessaly {

class IPrompter;

class TFolderPathPanel : public QObject {
  Q_OBJECT

 public:
  struct Options {
    QString treeName;
    bool showHidden = false;
    std::function<bool(const QString&)> acceptable;  // the rule for OK
  };

  TFolderPathPanel(QDialog* dialog, QVBoxLayout* layout, const std::filesystem::path& start, Options options);

  QLineEdit* Edit() const { return edit_; }
  QPushButton* OkButton() const { return ok_; }
  // The edit's path, absolute and normalised, with a trailing separator.
  std::filesystem::path ChosenFolder() const;

 private:
  void ShowStartFolder();
  void TreeSelectionChanged();
  void EditChanged();

  Options options_;
  QFileSystemModel* model_;
  QTreeView* tree_;
  QLineEdit* edit_;
  QPushButton* ok_;
  QString startText_;
  QMetaObject::Connection startFollower_;
};

// For a chosen folder that does not exist: asks whether to create it and
// creates it. False when the user declines or it cannot be made (then said).
bool ConfirmOrCreateFolder(IPrompter& prompter, const std::filesystem::path& folder);

}  // namespace tessaly
