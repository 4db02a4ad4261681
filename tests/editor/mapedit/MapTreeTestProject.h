// A project folder "Game" (game title "Quest") below the editor fixture, with
// the scratch folder set, for the map tree panel and picker tests; and a lookup
// of a panel's view node by map ID.
#pragma once

#include <QTreeWidget>

#include "../app/EditorFolderFixture.h"
#include "core/maps/LD_Map.h"
#include "platform/IniFile.h"

namespace tessaly::test {

class MapTreeProjectFixture : public EditorFolderFixture {
 protected:
  void SetUp() override {
    EditorFolderFixture::SetUp();
    std::filesystem::create_directories(project_);
    std::filesystem::create_directories(root_ / "temp");
    IniFile(project_ / "HEARTH.ini").WriteString("HEARTH", "GameTitle", "Quest");
    data_->SetProjectFolder(project_ / "");
    data_->SetTempFolder(root_ / "temp" / "");
  }

  // Saves a map unit of the given size into the project.
  void SaveMap(int32_t id, int width, int height) {
    TLcfMap unit(id);
    unit.SetWidth(width);
    unit.SetHeight(height);
    unit.SaveToProject(project_, id);
  }

  std::filesystem::path project_ = base_ / "Game";
};

inline QTreeWidgetItem* ViewItemOf(QTreeWidget* view, int32_t id) {
  for (QTreeWidgetItemIterator it(view); *it; ++it) {
    if ((*it)->data(0, Qt::UserRole).toInt() == id) return *it;
  }
  return nullptr;
}

}  // namespace tessaly::test
