/*
 * Helpers the setup tests build their fixtures with: files written and read as raw bytes, a
 * repeatable byte pattern, small project, RTP and editor folders, a snapshot of a folder's files,
 * and outside programs run through QProcess. WriteText makes parent folders, so the Make helpers
 * write nested paths directly, and FilesBelow reads through ReadText so snapshots compare byte for
 * byte.
 */
#include "SetupFixtures.h"

#include <QProcess>
#include <QStandardPaths>
#include <fstream>
#include <sstream>

namespace tessaly::test {

namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // Binary mode keeps CRLF line ends exactly as given.
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
  // A file that can't be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string PatternBytes(size_t size, uint32_t seed) {
  std::string bytes(size, '\0');
  uint32_t state = seed;
  for (char& c : bytes) {
    // Multiply-add on a 32-bit state wrapping modulo 2^32; each byte is the state's top 8 bits, so
    // a seed always gives the same bytes.
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

fs::path MakeSmallProject(const fs::path& folder, const std::string& title) {
  WriteText(folder / "HEARTH.exe", "runtime stand-in");
  WriteText(folder / "harrier.dll", "library stand-in");
  WriteText(folder / "HEARTH.ldb", PatternBytes(3000, 1));
  WriteText(folder / "HEARTH.lmt", PatternBytes(200, 2));
  WriteText(folder / "Map0001.lmu", PatternBytes(5000, 3));
  WriteText(folder / "Map0002.lmu", PatternBytes(700, 4));
  WriteText(folder / "HEARTH.ini", "[HEARTH]\r\nGameTitle=" + title + "\r\n");
  WriteText(folder / "CharSet/Hero.png", "the project's own hero");
  WriteText(folder / "Picture/Sky.png", PatternBytes(20000, 5));
  fs::create_directories(folder / "Music");
  WriteText(folder / "notes.txt", "not part of the game");
  return folder;
}

fs::path MakeSmallRtp(const fs::path& folder) {
  WriteText(folder / "CharSet/Hero.png", "the RTP's hero");
  WriteText(folder / "CharSet/Villager.png", PatternBytes(4000, 6));
  WriteText(folder / "Music/Theme.mid", PatternBytes(900, 8));
  WriteText(folder / "Readme.txt", "not a material folder");
  return folder;
}

fs::path MakeEditorFolder(const fs::path& folder) {
  fs::create_directories(folder);
  // Overwritten if present, so the folder can be made again.
  fs::copy_file(UNLHA32_PATH, folder / "UNLHA32.DLL", fs::copy_options::overwrite_existing);
  WriteText(folder / "UNLHA32.TXT", "archiver notes");
  WriteText(folder / "Setup.exe.dat", "setup program stand-in");
  return folder;
}

std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Only regular files count; keys use forward slashes, matching paths like CharSet/Hero.png in
    // the tests.
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).generic_string()] = ReadText(entry.path());
  }
  return files;
}

int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const fs::path& workingFolder) {
  QProcess process;
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  // An empty working folder keeps the test's current one.
  if (!workingFolder.empty()) process.setWorkingDirectory(QString::fromStdString(workingFolder.string()));
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(QString::fromStdString(program), list);
  // Not started, or not done within 120 seconds, gives -1, as does a crash.
  if (!process.waitForStarted() || !process.waitForFinished(120000)) return -1;
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool HaveProgram(const std::string& name) {
  // Searches PATH.
  return !QStandardPaths::findExecutable(QString::fromStdString(name)).isEmpty();
}

}  // namespace tessaly::test
