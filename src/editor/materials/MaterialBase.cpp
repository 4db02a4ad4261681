/*
 * The resource manager dialog shows material folders on the left and the chosen folder's materials
 * on the right, with import, export and delete buttons and an import-format choice. The
 * constructor restores the last outside folder from the settings and the folder index and import
 * format from TMaterialsMemory; done writes all three back. A change of folder calls ChooseFolder,
 * which calls FillMaterials to relist the files, and UpdateButtons sets which actions apply.
 * Import, export and delete go through the injected file dialogs and the material helpers, and any
 * thrown error is shown in an error box.
 */
#include "editor/materials/MaterialBase.h"

#include <QBoxLayout>
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

#include "core/graphics/ImageFile.h"
#include "editor/app/DialogParts.h"
#include "editor/app/HelperUtils.h"
#include "editor/app/PickerServices.h"
#include "editor/app/RuntimeData.h"
#include "editor/materials/SelCommon.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

constexpr int kHelpTopic = 177;
constexpr int kLinesAbove = 6;

// Filters use the "caption|patterns|" form; the image kind falls through to the last return.
std::string_view ImportFilter(MaterialKind kind) {
  switch (kind) {
    case MaterialKind::kMovie:
      return "Movie files (*.avi;*.mpg)|*.avi;*.mpg|";
    case MaterialKind::kMusic:
      return "Music files (*.mid;*.wav;*.mp3)|*.mid;*.wav;*.mp3|";
    case MaterialKind::kSound:
      return "WAVE files (*.wav)|*.wav|";
    case MaterialKind::kImage:
      break;
  }
  return "Image files (*.bmp;*.png;*.xyz)|*.bmp;*.png;*.xyz|";
}

// The result keeps its dot: "Song.MID" gives ".mid".
std::string LowerExtension(const fs::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// The save filter and default suffix for exporting `file`.
std::pair<std::string_view, QString> ExportFilter(MaterialKind kind, const fs::path& file) {
  const std::string extension = LowerExtension(file);
  switch (kind) {
    case MaterialKind::kMovie:
      return extension == ".avi" ? std::pair{"AVI files (*.avi)|*.avi|", QStringLiteral("avi")}
                                 : std::pair{"MPEG files (*.mpg)|*.mpg|", QStringLiteral("mpg")};
    case MaterialKind::kMusic:
      if (extension == ".mid") return {"MIDI files (*.mid)|*.mid|", QStringLiteral("mid")};
      if (extension == ".wav") return {"WAVE files (*.wav)|*.wav|", QStringLiteral("wav")};
      return {"MP3 files (*.mp3)|*.mp3|", QStringLiteral("mp3")};
    case MaterialKind::kSound:
      return {"WAVE files (*.wav)|*.wav|", QStringLiteral("wav")};
    case MaterialKind::kImage:
      break;
  }
  return {"BMP files (*.bmp)|*.bmp|PNG files(*.png)|*.png|XYZ files (*.xyz)|*.xyz|", QStringLiteral("bmp")};
}

// The glyph of a material line, by the folder's kind.
QIcon GlyphOf(const QStyle* style, MaterialKind kind) {
  switch (kind) {
    case MaterialKind::kMovie:
      return style->standardIcon(QStyle::SP_MediaPlay);
    case MaterialKind::kMusic:
      return style->standardIcon(QStyle::SP_MediaVolume);
    case MaterialKind::kSound:
      return style->standardIcon(QStyle::SP_MediaSeekForward);
    case MaterialKind::kImage:
      break;
  }
  return style->standardIcon(QStyle::SP_FileIcon);
}

// The error_code form returns false on an error rather than throwing; an empty path is never a
// folder.
bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

TFormMaterialBase::TFormMaterialBase(QWidget* owner, TRuntimeData& data, TMaterialsMemory& memory,
                                     MaterialFileDialogs dialogs)
    : TFormLcfBase(owner),
      data_(data),
      memory_(memory),
      dialogs_(std::move(dialogs)),
      projectFolder_(data.ProjectFolder()) {
  setObjectName(QStringLiteral("FormMaterialBase"));
  setWindowTitle(QStringLiteral("Resource Manager"));
  // A stored path that is no longer a folder falls back to the file system root.
  const fs::path stored = PathFromText(QString::fromStdString(data.Settings().Read(setting::kMaterialPath)));
  materialPath_ = IsFolder(stored) ? stored : PathFromText(QDir::rootPath());

  auto* layout = new QHBoxLayout(this);
  folders_ = new QListWidget;
  folders_->setObjectName(QStringLiteral("IconListBox1"));
  for (const MaterialFolder& folder : MaterialFolders()) {
    folders_->addItem(
        new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon),
                            QString::fromUtf8(folder.caption.data(), qsizetype(folder.caption.size()))));
  }
  // The folder list is as wide as its captions; the material list takes the
  // rest, room for long names with the RTP mark.
  folders_->setFixedWidth(folders_->sizeHintForColumn(0) + 2 * folders_->frameWidth() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
  materials_ = new QListWidget;
  materials_->setObjectName(QStringLiteral("IconListBox2"));
  // Per-item scrolling makes the scroll bar's value a row count, which FillMaterials relies on
  // when it scrolls to a row.
  materials_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // The minimum width is kMaterialLineChars widths of 'x' in the list's font.
  materials_->setMinimumWidth(materials_->fontMetrics().horizontalAdvance(QLatin1Char('x')) *
                              kMaterialLineChars);
  layout->addWidget(folders_);
  layout->addWidget(materials_, 1);

  auto* side = new QVBoxLayout;
  import_ = NamedButton(QStringLiteral("ButtonImport"), QStringLiteral("Import..."));
  export_ = NamedButton(QStringLiteral("ButtonExport"), QStringLiteral("Export..."));
  delete_ = NamedButton(QStringLiteral("ButtonDelete"), QStringLiteral("&Delete"));
  for (QPushButton* button : {import_, export_, delete_}) side->addWidget(button);
  auto* formatBox = new QGroupBox(QStringLiteral("Import Format"));
  formatBox->setObjectName(QStringLiteral("GroupBoxFormat"));
  auto* formatLayout = new QVBoxLayout(formatBox);
  formats_ = new QButtonGroup(formatBox);
  // The button IDs 0 and 1 are the values stored as memory.importFormat and later passed as
  // formats_->checkedId().
  const QString formatCaptions[] = {QStringLiteral("PNG (Standard)"), QStringLiteral("XYZ (Custom)")};
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton(formatCaptions[i]);
    radio->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
    formats_->addButton(radio, i);
    formatLayout->addWidget(radio);
  }
  formatGroup_ = formatBox;
  side->addWidget(formatBox);
  side->addStretch(1);
  QPushButton* close = NamedButton(QStringLiteral("ButtonCancel"), QStringLiteral("&Close"));
  QPushButton* help = NamedButton(QStringLiteral("ButtonHelp"), QStringLiteral("&Help"));
  // Help is enabled only when a help handler is installed; the click handler checks again when it
  // runs.
  help->setEnabled(bool(PickerServices::Shared().showHelp));
  side->addWidget(close);
  side->addWidget(help);
  layout->addLayout(side);

  connect(import_, &QPushButton::clicked, this, &TFormMaterialBase::ButtonImportClick);
  connect(export_, &QPushButton::clicked, this, &TFormMaterialBase::ButtonExportClick);
  connect(delete_, &QPushButton::clicked, this, &TFormMaterialBase::ButtonDeleteClick);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (PickerServices::Shared().showHelp) PickerServices::Shared().showHelp(this, kHelpTopic);
  });
  connect(folders_, &QListWidget::currentRowChanged, this, &TFormMaterialBase::ChooseFolder);
  connect(materials_, &QListWidget::currentRowChanged, this, &TFormMaterialBase::UpdateButtons);

  // Stored values are clamped, so a stale folder index of 99 selects the last folder.
  formats_->button(std::clamp(memory.importFormat, 0, 1))->setChecked(true);
  const int folderIndex = std::clamp(memory.folderIndex, 0, int(MaterialFolders().size()) - 1);
  folders_->setCurrentRow(folderIndex);
  // Covers the case where setCurrentRow emits no change. When the signal has already run
  // ChooseFolder, the index == shown_ check makes this call do nothing.
  ChooseFolder(folderIndex);
  resize(std::max(720, sizeHint().width()), 420);
}

TFormMaterialBase::~TFormMaterialBase() = default;

const MaterialFolder& TFormMaterialBase::Folder() const {
  // Before any folder is shown, a negative shown_ reads as folder 0.
  return MaterialFolders()[size_t(std::max(shown_, 0))];
}

void TFormMaterialBase::ChooseFolder(int index) {
  // Choosing the folder already shown, or an index out of range, does not refill the list.
  if (index < 0 || index >= int(MaterialFolders().size()) || index == shown_) return;
  shown_ = index;
  FillMaterials({});
}

fs::path TFormMaterialBase::FolderPath() const {
  return projectFolder_ / Folder().Name();
}

// Relists the folder's files from runtime data. With `select` empty, no row is current afterwards,
// so UpdateButtons disables export and delete.
void TFormMaterialBase::FillMaterials(const QString& select) {
  materials_->clear();
  const QIcon glyph = GlyphOf(style(), Folder().kind);
  for (const std::string& name : data_.ListMaterials(Folder().Name(), ExtensionsOf(Folder().kind))) {
    materials_->addItem(new QListWidgetItem(glyph, QString::fromStdString(name)));
  }
  if (!select.isEmpty()) {
    QStringList lines;
    for (int i = 0; i < materials_->count(); ++i) lines << materials_->item(i)->text();
    const int row = PickerRowFor(lines, select);
    materials_->setCurrentRow(row);
    // Scrolls so that the chosen row sits kLinesAbove rows below the top: row 20 gives a scroll
    // value of 14, and rows 0 to 6 give 0.
    materials_->verticalScrollBar()->setValue(std::max(0, row - kLinesAbove));
  }
  UpdateButtons();
}

void TFormMaterialBase::UpdateButtons() {
  const QListWidgetItem* item = materials_->currentItem();
  export_->setEnabled(item != nullptr);
  // Lines carrying the RTP mark can be exported but not deleted.
  delete_->setEnabled(item != nullptr && !HasRtpMark(item->text().toStdString()));
  // Only image folders use the PNG/XYZ choice.
  formatGroup_->setEnabled(Folder().kind == MaterialKind::kImage);
}

QString TFormMaterialBase::SelectedName() const {
  const QListWidgetItem* item = materials_->currentItem();
  return item ? PickerNameOf(item->text()) : QString();
}

fs::path TFormMaterialBase::SelectedFile() const {
  const QString name = SelectedName();
  if (name.isEmpty()) return {};
  // An empty selection gives an empty path, which makes export and delete do nothing. Otherwise
  // the name is searched in the project folder and in the resolved RTP folder.
  return FindMaterialFileSafely(name.toStdString(), Folder().Name(), ExtensionsOf(Folder().kind),
                                projectFolder_, data_.ResolveRtpFolder());
}

// Falls back to the root if the remembered folder has vanished.
fs::path TFormMaterialBase::DialogFolder() const {
  return IsFolder(materialPath_) ? materialPath_ : PathFromText(QDir::rootPath());
}

void TFormMaterialBase::ButtonImportClick() {
  const MaterialFolder& folder = Folder();
  MaterialFileDialogs::Request request;
  request.filter = ImportFilter(folder.kind);
  request.defaultSuffix = folder.kind == MaterialKind::kMovie ? QStringLiteral("avi") : QString();
  request.folder = DialogFolder();
  request.pictures = folder.kind == MaterialKind::kImage;
  const fs::path source = dialogs_.open(this, request);
  // A cancelled dialog returns an empty path and nothing happens.
  if (source.empty()) return;
  // The source's folder is remembered even if the import then fails.
  materialPath_ = source.parent_path();
  const QString previous = SelectedName();
  const QString imported = ImportFile(source);
  // On failure the previous selection is restored; on success the new file's name is selected.
  FillMaterials(imported.isEmpty() ? previous : imported);
}

QString TFormMaterialBase::ImportFile(const fs::path& source) {
  const MaterialFolder& folder = Folder();
  try {
    std::error_code ec;
    // Non-image files are checked and copied as they are. Images are loaded, saved in the checked
    // format, and first pass through the transparency dialog when the folder asks for one;
    // declining there returns an empty name without an error box.
    if (folder.kind != MaterialKind::kImage) {
      CheckImportSource(source);
      // Errors from create_directories are ignored here; a real problem surfaces in the copy or
      // save that follows.
      fs::create_directories(FolderPath(), ec);
      ImportFileCopy(source, FolderPath());
    } else {
      ImageBitmap image = LoadImportImage(source, folder);
      const fs::path target = ImportImageTarget(FolderPath(), source, formats_->checkedId());
      if (folder.asksTransparent && !dialogs_.pickTransparent(this, image)) return {};
      fs::create_directories(FolderPath(), ec);
      SaveImageFile(image, target);
    }
  } catch (const std::exception& error) {
    ErrorBox(data_.Prompter(), error.what());
    return {};
  }
  // The imported name is the source's stem: "/x/Town.png" gives "Town".
  return QString::fromStdString(source.stem().string());
}

void TFormMaterialBase::ButtonExportClick() {
  const fs::path file = SelectedFile();
  if (file.empty()) return;
  const auto [filter, suffix] = ExportFilter(Folder().kind, file);
  MaterialFileDialogs::Request request;
  request.filter = filter;
  request.defaultSuffix = suffix;
  request.folder = DialogFolder();
  request.proposedName = SelectedName();
  const fs::path target = dialogs_.save(this, request);
  if (target.empty()) return;
  materialPath_ = target.parent_path();
  try {
    ExportMaterial(file, Folder().kind, target);
  } catch (const std::exception& error) {
    ErrorBox(data_.Prompter(), error.what());
  }
}

void TFormMaterialBase::ButtonDeleteClick() {
  const fs::path file = SelectedFile();
  // Nothing happens unless IsDeletableMaterial accepts the file for this folder.
  if (file.empty() || !IsDeletableMaterial(file, FolderPath())) return;
  std::string question(kAskDeleteText);
  // The first "%s" in the question is replaced by the file's name.
  question.replace(question.find("%s"), 2, file.filename().string());
  if (ShowMessageBox(data_.Prompter(), question, msgbox::kYesNo | msgbox::kIconExclamation) ==
      msgbox::kIdYes) {
    if (DeleteMaterialFile(file, FolderPath())) {
      FillMaterials({});
    } else {
      ErrorBox(data_.Prompter(), kUnableToDeleteText);
    }
  }
  // Runs even when the user answers No.
  UpdateButtons();
}

// done runs for Close (reject) as well as accept, so the path, folder and format are stored
// however the dialog ends.
void TFormMaterialBase::done(int result) {
  data_.Settings().Write(setting::kMaterialPath, PathText(materialPath_).toStdString());
  memory_.folderIndex = shown_;
  memory_.importFormat = formats_->checkedId();
  TFormLcfBase::done(result);
}

void OpenResourceManager(QWidget* owner, TRuntimeData& data) {
  // The dialog lives on the stack for one modal run; folder and format carry over through the
  // shared memory object.
  TFormMaterialBase manager(owner, data, TMaterialsMemory::Shared());
  CenterOverOwner(&manager);
  manager.exec();
}

}  // namespace tessaly
