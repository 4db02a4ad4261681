/*
 * Helpers shared by the map-view windows: a tile-set lookup built on a database, a material
 * resolver over the project and RTP folders, and a row of zoom buttons with a label.
 */
#include "editor/mapedit/MapTileSource.h"

#include <QBoxLayout>
#include <QLabel>

#include "core/database/DataBaseObj.h"
#include "core/database/LD_ChipSet.h"
#include "core/graphics/RecordAdapters.h"
#include "editor/app/DialogParts.h"
#include "editor/app/RuntimeData.h"

namespace tessaly {

TFormMapViewer::TileSetLookup TileSetLookupOf(const TLcfDataBase* database) {
  // The database pointer is captured by value, so the database must outlive the returned function.
  // A null database or an unknown ID gives nullopt.
  return [database](int32_t id) -> std::optional<ChipSetSettings> {
    const TLcfChipSetItem* chipSet = database ? database->tileSets.FindById(id) : nullptr;
    return chipSet ? std::optional(ChipSetSettingsOf(*chipSet)) : std::nullopt;
  };
}

MaterialResolver ProjectMaterialResolver(TRuntimeData& data) {
  // A new FolderMaterialResolver is built on every call, so the current project and RTP folders
  // are used each time. data is captured by reference and must outlive the resolver.
  return [&data](std::string_view folder, const ByteString& name) {
    return FolderMaterialResolver({data.ProjectFolder(), data.ResolveRtpFolder()})(folder, name);
  };
}

QLabel* AddZoomRow(QBoxLayout* layout, TFormMapViewer* view, const QString& labelName) {
  auto* row = new QHBoxLayout;
  for (int size : {32, 16, 8}) {
    QPushButton* zoom =
        NamedButton(QStringLiteral("ButtonZoom%1").arg(size), QStringLiteral("1:%1").arg(32 / size));
    zoom->setAutoDefault(false);
    QObject::connect(zoom, &QPushButton::clicked, view, [view, size] { view->SetCellSize(size); });
    row->addWidget(zoom);
  }
  auto* label = new QLabel;
  label->setObjectName(labelName);
  row->addWidget(label, 1);
  layout->addLayout(row);
  return label;
}

}  // namespace tessaly
