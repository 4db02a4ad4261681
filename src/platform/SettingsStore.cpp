/*
 * Wraps a QSettings object behind name-based reads and writes, each of which commits at once. The
 * stores are the current user's native settings and the machine-wide settings, which are the
 * registry root on Windows and an ini file elsewhere. A redirect folder, taken from the
 * TESSALY_SETTINGS_DIR environment variable or from RedirectTo, replaces both with ini files under
 * that folder. Names use "\" or "/" between their parts.
 */
#include "platform/SettingsStore.h"

#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>

namespace tessaly {

namespace {

constexpr const char* kOrganisation = "Haldmoor";
constexpr const char* kApplication = "Quillon";
constexpr const char* kLocalMachineFile = "LocalMachine.conf";

std::filesystem::path& RedirectSlot() {
  // The lambda runs once, on first use, and reads the environment variable. An empty path means no
  // redirect.
  static std::filesystem::path folder = [] {
    const char* fromEnvironment = std::getenv("TESSALY_SETTINGS_DIR");
    return std::filesystem::path(fromEnvironment ? fromEnvironment : "");
  }();
  return folder;
}

QString ToQString(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// QSettings separates keys with "/"; the registry with "\".
QString SettingsKey(std::string_view name) {
  QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  key.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return key;
}

std::unique_ptr<QSettings> OpenIniFile(const std::filesystem::path& file) {
  return std::make_unique<QSettings>(ToQString(file), QSettings::IniFormat);
}

}  // namespace

void SettingsStore::RedirectTo(const std::filesystem::path& folder) {
  RedirectSlot() = folder;
}

std::filesystem::path SettingsStore::RedirectedFolder() {
  return RedirectSlot();
}

std::unique_ptr<SettingsStore> SettingsStore::OpenCurrentUser() {
  const auto& redirected = RedirectSlot();
  // The redirect is read on every open, so a RedirectTo call affects only stores opened after it.
  if (!redirected.empty())
    return OpenFile(redirected / kOrganisation / (std::string(kApplication) + ".conf"));
  return std::make_unique<SettingsStore>(std::make_unique<QSettings>(
      QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication));
}

std::unique_ptr<SettingsStore> SettingsStore::OpenLocalMachine() {
  const auto& redirected = RedirectSlot();
  if (!redirected.empty()) return OpenFile(redirected / kOrganisation / kLocalMachineFile);
#ifdef _WIN32
  return std::make_unique<SettingsStore>(
      std::make_unique<QSettings>(QStringLiteral("HKEY_LOCAL_MACHINE"), QSettings::NativeFormat));
#else
  // The machine-wide ini file lives in the user's generic data folder.
  std::filesystem::path dataFolder =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
  return OpenFile(dataFolder / kOrganisation / kLocalMachineFile);
#endif
}

std::unique_ptr<SettingsStore> SettingsStore::OpenFile(const std::filesystem::path& file) {
  return std::make_unique<SettingsStore>(OpenIniFile(file));
}

SettingsStore::SettingsStore(std::unique_ptr<QSettings> settings) : settings_(std::move(settings)) {}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::HasValue(std::string_view name) const {
  return settings_->contains(SettingsKey(name));
}

std::optional<std::string> SettingsStore::ReadString(std::string_view name) const {
  QVariant value = settings_->value(SettingsKey(name));
  if (!value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

bool SettingsStore::ReadBool(std::string_view name, bool fallback) const {
  QVariant value = settings_->value(SettingsKey(name));
  if (!value.isValid()) return fallback;
  bool isNumber = false;
  // The text is trimmed and read as an integer: "1" and " 2 " give true and "0" gives false. Text
  // that is not a number, such as "yes", gives the fallback.
  qlonglong number = value.toString().trimmed().toLongLong(&isNumber);
  return isNumber ? number != 0 : fallback;
}

std::optional<Bytes> SettingsStore::ReadBinary(std::string_view name) const {
  QVariant value = settings_->value(SettingsKey(name));
  if (!value.isValid()) return std::nullopt;
  QByteArray bytes = value.toByteArray();
  return Bytes(bytes.begin(), bytes.end());
}

bool SettingsStore::WriteString(std::string_view name, std::string_view value) {
  settings_->setValue(SettingsKey(name),
                      QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
  // Each write commits at once, and the result reports whether the store could be written.
  return Commit();
}

bool SettingsStore::WriteBool(std::string_view name, bool value) {
  // Stored as "1" or "0", which ReadBool reads back.
  return WriteString(name, value ? "1" : "0");
}

bool SettingsStore::WriteBinary(std::string_view name, std::span<const uint8_t> value) {
  settings_->setValue(SettingsKey(name), QByteArray(reinterpret_cast<const char*>(value.data()),
                                                    static_cast<qsizetype>(value.size())));
  return Commit();
}

bool SettingsStore::DeleteValue(std::string_view name) {
  settings_->remove(SettingsKey(name));
  return Commit();
}

bool SettingsStore::DeleteKey(std::string_view keyPath) {
  // QSettings::remove takes a key with everything below it.
  return DeleteValue(keyPath);
}

std::string SettingsStore::Location() const {
  // For the native store this is where QSettings keeps the values, which on Windows is a registry
  // path rather than a file.
  return settings_->fileName().toStdString();
}

bool SettingsStore::Commit() {
  // sync writes pending changes and reloads any made by others; status then reports an access or
  // format error from that sync.
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

}  // namespace tessaly
