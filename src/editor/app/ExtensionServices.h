// The script list services the editor offers its plug-in: the list text and
// the command name of a script line, the system colours, and drawing a piece
// of a list line. They fill the appended part of KestrelHostTable.
#pragma once

#include <QColor>
#include <cstdint>

#include "core/text/CodePage.h"
#include "extension/KestrelApi.h"

namespace tessaly {

// 0x00BBGGRR as the plug-in passes colours.
QColor FromDeviceColor(uint32_t color);
uint32_t ToDeviceColor(const QColor& color);

// The services below take as `host` the TExtensionHost that owns them.
class ScriptListServices {
 public:
  // The code page that list texts are written in (the project's).
  void SetCodePage(CodePage codePage) { codePage_ = codePage; }
  CodePage TextCodePage() const { return codePage_; }

  // Fills the script list part of `table`.
  void Install(KestrelHostTable& table) const;

  // `converter` is the EventScriptContext the editor passed to the hook (null:
  // no context, names read "?").
  static uint32_t KESTREL_CALL CommandText(void* host, const void* converter, const KestrelScriptLine* line,
                                           char* buffer, uint32_t size);
  static uint32_t KESTREL_CALL CommandName(void* host, int32_t code, char* buffer, uint32_t size);
  static uint32_t KESTREL_CALL SystemColor(void* host, int32_t which);
  // `painter` is a QPainter; (x, y) is the top left of the whole text.
  static void KESTREL_CALL DrawTextPiece(void* host, void* painter, int32_t x, int32_t y, const char* text,
                                         uint32_t start, uint32_t length, uint32_t color, uint32_t background,
                                         int32_t transparent);

 private:
  CodePage codePage_ = CodePage::Windows1252;
};

}  // namespace tessaly
