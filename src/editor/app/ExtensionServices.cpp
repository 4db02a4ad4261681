/*
 * Implements the C-callable script list services that the plug-in reaches through
 * KestrelHostTable. Install writes four static functions into the table, and each one later
 * receives the host pointer back as its first argument. Texts go out through CopyOut into buffers
 * the plug-in supplies, so every text service returns the full length of its text. Colours cross
 * the boundary as 0x00BBGGRR values. Drawing decodes the text bytes with the code page held by the
 * host's ScriptListServices.
 */
#include "editor/app/ExtensionServices.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/events/EventCode.h"
#include "core/events/EventScriptConverter.h"
#include "editor/app/ExtensionBinding.h"

namespace tessaly {

namespace {

// Copies at most size - 1 bytes and always terminates them, but returns the full length. For
// example, "Hello" into a 4-byte buffer leaves "Hel" and returns 5, so a result of at least size
// shows the text was cut. With a null buffer or a size of 0, only the length is returned.
uint32_t CopyOut(std::string_view text, char* buffer, uint32_t size) {
  if (buffer && size > 0) {
    size_t n = std::min<size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<uint32_t>(text.size());
}

// host is the TExtensionHost that the plug-in hands back to each service; its ScriptListServices
// holds the code page.
const ScriptListServices& Services(void* host) {
  return static_cast<const TExtensionHost*>(host)->ScriptList();
}

QString Decode(std::string_view bytes, CodePage codePage) {
  const std::u16string text = DecodeToUtf16(bytes, codePage);
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Takes red from the low byte, then green, then blue. For example, 0x00332211 becomes red 0x11,
// green 0x22, blue 0x33; the top byte is ignored.
QColor FromDeviceColor(uint32_t color) {
  return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

uint32_t ToDeviceColor(const QColor& color) {
  return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

// Only these four entries are written; the rest of the table is left as the caller filled it.
void ScriptListServices::Install(KestrelHostTable& table) const {
  table.CommandText = &ScriptListServices::CommandText;
  table.CommandName = &ScriptListServices::CommandName;
  table.SystemColor = &ScriptListServices::SystemColor;
  table.DrawTextPiece = &ScriptListServices::DrawTextPiece;
}

uint32_t KESTREL_CALL ScriptListServices::CommandText(void*, const void* converter,
                                                      const KestrelScriptLine* line, char* buffer,
                                                      uint32_t size) {
  // A missing line still gives a terminated empty buffer and a length of 0.
  if (line == nullptr) return CopyOut("", buffer, size);
  TLcfEventScriptLine scriptLine;
  scriptLine.code = line->code;
  scriptLine.indent = line->indent;
  scriptLine.text = line->text ? line->text : "";
  // The plug-in's parameter array is copied into the line, so the conversion does not depend on
  // the plug-in's memory after this call.
  if (line->parameters) scriptLine.params.assign(line->parameters, line->parameters + line->parameterCount);
  // One shared default context stands in whenever the plug-in passes no converter.
  static const EventScriptContext kNoContext;
  const auto* context = converter ? static_cast<const EventScriptContext*>(converter) : &kNoContext;
  return CopyOut(ConvertEventLine(*context, scriptLine), buffer, size);
}

uint32_t KESTREL_CALL ScriptListServices::CommandName(void*, int32_t code, char* buffer, uint32_t size) {
  const EventCodeInfo* info = FindEventCode(code);
  // An unknown code gives an empty name and a length of 0.
  return CopyOut(info ? info->name : std::string_view(), buffer, size);
}

// Each colour is read from the application palette at the time of the call, so palette changes
// show up on the next request. Any other value of which returns 0.
uint32_t KESTREL_CALL ScriptListServices::SystemColor(void*, int32_t which) {
  const QPalette palette = QApplication::palette();
  switch (which) {
    case KESTREL_COLOR_WINDOW:
      return ToDeviceColor(palette.color(QPalette::Base));
    case KESTREL_COLOR_WINDOW_TEXT:
      return ToDeviceColor(palette.color(QPalette::Text));
    case KESTREL_COLOR_HIGHLIGHT:
      return ToDeviceColor(palette.color(QPalette::Highlight));
    case KESTREL_COLOR_HIGHLIGHT_TEXT:
      return ToDeviceColor(palette.color(QPalette::HighlightedText));
    default:
      return 0;
  }
}

void KESTREL_CALL ScriptListServices::DrawTextPiece(void* host, void* painter, int32_t x, int32_t y,
                                                    const char* text, uint32_t start, uint32_t length,
                                                    uint32_t color, uint32_t background,
                                                    int32_t transparent) {
  // Without a painter or text, nothing is drawn.
  if (painter == nullptr || text == nullptr) return;
  const std::string_view whole(text);
  // A start past the end draws nothing; substr then cuts length to what remains after start.
  if (start > whole.size()) return;
  const CodePage codePage = Services(host).TextCodePage();
  auto& p = *static_cast<QPainter*>(painter);
  const QFontMetrics metrics = p.fontMetrics();
  // The piece is placed after the width of the decoded text before it, so pieces drawn one by one
  // line up as if the whole line had been drawn at x.
  const int left = x + metrics.horizontalAdvance(Decode(whole.substr(0, start), codePage));
  const QString piece = Decode(whole.substr(start, length), codePage);
  // The background rectangle is only as wide as the piece and as high as the font. It is skipped
  // when the plug-in asks for a transparent draw.
  if (!transparent) {
    p.fillRect(QRect(left, y, metrics.horizontalAdvance(piece), metrics.height()),
               FromDeviceColor(background));
  }
  p.setPen(FromDeviceColor(color));
  // drawText takes a baseline, so the ascent is added to the top y the plug-in passes.
  p.drawText(left, y + metrics.ascent(), piece);
}

}  // namespace tessaly
