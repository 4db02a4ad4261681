// What the event editing windows remember for the run of the editor: the
// command picker's last tab, the move route editor's last choices and the
// search window's settings. One object the editor owns; tests reset it.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/LD_MoveRoute.h"

namespace tessaly {

struct EventEditorMemory {
  // The map command picker's last button index (its tab is the index / 30).
  int lastMapPickerButton = 0;

  // The move route editor.
  int32_t lastRouteTarget = 10005;  // an event reference (10001 player … 10005 this event)
  int32_t lastRouteFrequency = 3;
  int32_t lastRouteSwitch = 1;
  ByteString lastRouteGraphic;
  int32_t lastRouteGraphicIndex = 0;
  TLcfMoveRouteItem lastRouteSound{movecode::kPlaySe, 0, {}, 0, 100, 100, 50};

  // The search window.
  int searchKeyword = 0;
  int32_t searchVariable = 1;
  int32_t searchSwitch = 1;
  std::string searchEventName;  // as typed (UTF-8)
  int searchRange = 0;
  int searchResultPage = 0;
  int32_t findPickerVariable = 1;
  int32_t findPickerSwitch = 1;

  static EventEditorMemory& Shared() {
    static EventEditorMemory memory;
    return memory;
  }
  void Reset() { *this = EventEditorMemory{}; }
};

}  // namespace tessaly
