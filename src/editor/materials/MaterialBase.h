// The "Resource Manager" (TFormMaterialBase): the nineteen material folders,
// the materials of the chosen one (the project's, then the RTP's), and import,
// export and delete. It never changes the process's working folder; the folder
// its file dialogs open in is kept as "MaterialPath".
#pragma once

#include <QButtonGroup>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "editor/app/FormLcfBase.h"
#include "editor/materials/MaterialFolders.h"
#include "editor/materials/MaterialsMemory.h"
#include "editor/materials/PictureDialog.h"

namespace tessaly {

class TRuntimeData;

// The material list shows at least this many characters of a line.
inline constexpr int kMaterialLineChars = 34;

class TFormMaterialBase : public TFormLcfBase {
  Q_OBJECT

 public:
  TFormMaterialBase(QWidget* owner, TRuntimeData& data, TMaterialsMemory& memory,
                    MaterialFileDialogs dialogs = MaterialFileDialogs::Standard());
  ~TFormMaterialBase() override;

  const MaterialFolder& Folder() const;
  // The folder of the list at `index`; nothing when it is the one shown.
  void ChooseFolder(int index);
  // The selected material's name without the RTP mark; empty without one.
  QString SelectedName() const;

  void ButtonImportClick();
  void ButtonExportClick();
  void ButtonDeleteClick();

 protected:
  void done(int result) override;

 private:
  std::filesystem::path FolderPath() const;
  std::filesystem::path SelectedFile() const;
  std::filesystem::path DialogFolder() const;
  void FillMaterials(const QString& select);
  void UpdateButtons();
  // Imports `source` into the current folder; the material's name, or empty
  // when nothing was written (the user cancelled or an error was shown).
  QString ImportFile(const std::filesystem::path& source);

  TRuntimeData& data_;
  TMaterialsMemory& memory_;
  MaterialFileDialogs dialogs_;
  std::filesystem::path projectFolder_;
  std::filesystem::path materialPath_;
  int shown_ = -1;
  QListWidget* folders_;
  QListWidget* materials_;
  QPushButton* import_;
  QPushButton* export_;
  QPushButton* delete_;
  QWidget* formatGroup_;
  QButtonGroup* formats_;
};

// The shell's "Resource Manager...".
void OpenResourceManager(QWidget* owner, TRuntimeData& data);

}  // namespace tessaly
