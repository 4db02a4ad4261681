// A whole editor set-up in a temporary folder for the shell tests: an editor
// folder with the templates (a fake runtime that records how it was started),
// a project base folder, settings redirected into the folder, and the shared
// editor data with a scripted prompter.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "core/database/DataBaseObj.h"
#include "editor/app/RuntimeData.h"
#include "platform/SettingsStore.h"
#include "support/TempFolder.h"

namespace tessaly::test {

// A runtime stand-in: writes its arguments and its working folder to
// "testplay.log" beside itself, then runs for a moment.
inline constexpr const char* kFakeRuntime =
    "#!/bin/sh\n"
    "log=\"$(dirname \"$0\")/testplay.log\"\n"
    "echo \"$@\" > \"$log\"\n"
    "pwd >> \"$log\"\n"
    "sleep 0.3\n";

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class EditorFolderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    SettingsStore::RedirectTo(root_ / "settings");
    fs::create_directories(editor_ / "RTP" / "CharSet");
    fs::create_directories(base_);
    WriteFile(editor_ / "HEARTH.exe.dat", kFakeRuntime);
    fs::permissions(editor_ / "HEARTH.exe.dat", fs::perms::owner_all, fs::perm_options::add);
    WriteFile(editor_ / "harrier.dll.dat", "companion library");
    TLcfDataBase database;
    database.SaveFile(editor_ / "HEARTH.ldb.dat");
    store_ = SettingsStore::OpenCurrentUser();
    data_ = std::make_unique<TRuntimeData>(*store_, editor_, prompter_);
    data_->SetProjectBasePath(base_);
  }

  void TearDown() override {
    std::error_code ec;
    std::filesystem::current_path(root_.Path(), ec);
    data_.reset();
    store_.reset();
    SettingsStore::RedirectTo({});
  }

  std::string Setting(std::string_view name) { return store_->ReadString(name).value_or("<missing>"); }
  bool Asked(std::string_view text) const {
    for (const auto& question : prompter_.Asked()) {
      if (question.text == text) return true;
    }
    return false;
  }

  ScratchFolder root_;
  std::filesystem::path editor_ = root_ / "editor";
  std::filesystem::path base_ = root_ / "projects";
  ScriptedPrompter prompter_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<TRuntimeData> data_;
};

// Runs `act` on the first modal window of type T once it is shown (the caller
// then starts the modal loop). Gives up after five seconds.
template <class T>
void WhenModal(std::function<void(T*)> act) {
  auto* timer = new QTimer;
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
    auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!window && clock->elapsed() < 5000) return;
    timer->stop();
    timer->deleteLater();
    if (window) {
      act(window);
    } else {
      ADD_FAILURE() << "no modal window of the expected kind appeared";
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
    }
  });
  timer->start();
}

}  // namespace tessaly::test
