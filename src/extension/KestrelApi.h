/* The contract between the editor and its kestrel plug-in.

   The editor loads the plug-in from its own folder before anything else, binds
   the 23 exports below by name (kKestrelExportNames, in this order) and calls
   BrambleInitialize(KESTREL_INTERFACE_LEVEL, &hostTable). Afterwards it calls
   the hooks at fixed points. Everything crosses the boundary as plain C: fixed-
   width integers, zero-terminated byte strings owned by the caller (UTF-8 for
   texts meant for the user, the project's code page for data strings), and
   caller-owned output buffers. A function that fills a buffer returns the length
   of the full result; the result is cut (still zero-terminated) when the buffer
   is smaller, so a caller may ask again with a larger one.

   Window-level hooks receive the editor's widgets as opaque handles; they are
   only ever passed back to host services.

   Versioning: KestrelHostTable starts with its own size and version. A plug-in
   uses only the services that exist in the size the editor passed; services are
   only ever appended. */
#ifndef TESSALY_KESTREL_API_H
#define TESSALY_KESTREL_API_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define KESTREL_CALL __stdcall
#if defined(KESTREL_BUILDING)
#define KESTREL_EXPORT __declspec(dllexport)
#else
#define KESTREL_EXPORT __declspec(dllimport)
#endif
#else
#define KESTREL_CALL
#define KESTREL_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define KESTREL_INTERFACE_LEVEL 2
#define KESTREL_HOST_TABLE_VERSION 1
#define KESTREL_EXPORT_COUNT 23

/* One event script line as the converter sees it. */
typedef struct KestrelScriptLine {
  int32_t code;
  int32_t indent;
  const char* text; /* project code page */
  const int32_t* parameters;
  uint32_t parameterCount;
} KestrelScriptLine;

/* The services the editor offers the plug-in. `host` is passed back to each. */
typedef struct KestrelHostTable {
  uint32_t structSize; /* sizeof(KestrelHostTable) as the editor knows it */
  uint32_t version;    /* KESTREL_HOST_TABLE_VERSION */
  void* host;

  /* The editor's class-modification description (names of the controls,
     handlers and classes it adds); read-only for the plug-in. */
  const uint8_t* classModifications;
  uint32_t classModificationsSize;

  /* A message box with the editor's caption; returns the button (IDOK 1 …). */
  int32_t(KESTREL_CALL* ShowMessageBox)(void* host, const char* text, uint32_t flags);
  /* Settings of the editor's key. A missing value reads as a text starting "REG_". */
  uint32_t(KESTREL_CALL* GetSetting)(void* host, const char* name, char* buffer, uint32_t size);
  void(KESTREL_CALL* SetSetting)(void* host, const char* name, const char* value);
  /* The editor's own project operations, which the project hooks wrap. */
  int32_t(KESTREL_CALL* CreateProject)(void* host, const char* folder, const char* title);
  int32_t(KESTREL_CALL* LoadProject)(void* host, const char* folder);
  void(KESTREL_CALL* FreeProject)(void* host);
  /* The folder of the editor program, with a trailing separator. */
  uint32_t(KESTREL_CALL* GetEditorFolder)(void* host, char* buffer, uint32_t size);
  /* A progress line for the developer's log. */
  void(KESTREL_CALL* DebugOutput)(void* host, const char* line);
  /* The editor's help viewer: an HTML help command (0 topic, 1 contents,
     2 index, 15 context, 18 close) with its data; returns nonzero when shown. */
  int32_t(KESTREL_CALL* HtmlHelp)(void* host, void* window, const char* helpFile, uint32_t command,
                                  uintptr_t data);
} KestrelHostTable;

/* Arguments of the script list's text output. */
typedef struct KestrelTextOut {
  void* painter; /* opaque; drawn through host services */
  int32_t x, y;
  const char* text;
  uint32_t length;
  uint32_t background; /* 0x00BBGGRR */
  uint32_t highlight;
} KestrelTextOut;

KESTREL_EXPORT uint8_t KESTREL_CALL BrambleInitialize(int32_t level, const KestrelHostTable* host);
KESTREL_EXPORT int32_t KESTREL_CALL Hook_WinHelpA(void* window, const char* helpFile, uint32_t command,
                                                  uintptr_t data);
KESTREL_EXPORT uint32_t KESTREL_CALL Hook_GetEventCommandString(const void* converter,
                                                                const KestrelScriptLine* line, char* text,
                                                                uint32_t size);
KESTREL_EXPORT int32_t KESTREL_CALL Hook_ExtTextOutA(const KestrelTextOut* call);
KESTREL_EXPORT uint32_t KESTREL_CALL MaterialBaseGetRealFolderName(const char* caption, char* name,
                                                                   uint32_t size);
KESTREL_EXPORT uint32_t KESTREL_CALL GetScriptListBGColor(int32_t lineIndex, uint32_t listColor);
KESTREL_EXPORT int32_t KESTREL_CALL Hook_OnCreateProject(const char* folder, const char* title);
KESTREL_EXPORT int32_t KESTREL_CALL Hook_OnLoadProject(const char* folder);
KESTREL_EXPORT void KESTREL_CALL Hook_OnFreeProject(void);
KESTREL_EXPORT void KESTREL_CALL OnRenameProject(const char* oldFolder, const char* newFolder);
KESTREL_EXPORT uint32_t KESTREL_CALL Hook_GetTempPathA(uint32_t size, char* buffer);
KESTREL_EXPORT uint8_t KESTREL_CALL ShowScriptPasteWarning(void);
KESTREL_EXPORT void KESTREL_CALL ShowInExplorer(const char* folder);
KESTREL_EXPORT void* KESTREL_CALL FindClassHInstanceEx(const char* className);
KESTREL_EXPORT void KESTREL_CALL TFormBrambleSpritesheet_AnimationAreaPaint(void* dialog);
KESTREL_EXPORT uint32_t KESTREL_CALL GetSpritesheetDashBoxText(void* dialog, char* text, uint32_t size);
KESTREL_EXPORT void KESTREL_CALL ShowPicMagicNameHandler(void* dialog);
KESTREL_EXPORT uint32_t KESTREL_CALL GetPicEventText(const void* converter, const KestrelScriptLine* line,
                                                     char* text, uint32_t size);
KESTREL_EXPORT void KESTREL_CALL HandleShutdown(void);
KESTREL_EXPORT void KESTREL_CALL OnCustomFormUpdateShowing(void* form);
KESTREL_EXPORT void KESTREL_CALL OnCustomFormDoShow(void* form);
KESTREL_EXPORT void KESTREL_CALL OnControlResize(void* control);
KESTREL_EXPORT int32_t KESTREL_CALL TFormEDSystem2_ButtonExpertClick(void* page);

#ifdef __cplusplus
}

/* The names the editor binds, in the order of its entry table. */
inline constexpr const char* kKestrelExportNames[KESTREL_EXPORT_COUNT] = {
    "BrambleInitialize",
    "Hook_WinHelpA",
    "Hook_GetEventCommandString",
    "Hook_ExtTextOutA",
    "MaterialBaseGetRealFolderName",
    "GetScriptListBGColor",
    "Hook_OnCreateProject",
    "Hook_OnLoadProject",
    "Hook_OnFreeProject",
    "OnRenameProject",
    "Hook_GetTempPathA",
    "ShowScriptPasteWarning",
    "ShowInExplorer",
    "FindClassHInstanceEx",
    "TFormBrambleSpritesheet_AnimationAreaPaint",
    "GetSpritesheetDashBoxText",
    "ShowPicMagicNameHandler",
    "GetPicEventText",
    "HandleShutdown",
    "OnCustomFormUpdateShowing",
    "OnCustomFormDoShow",
    "OnControlResize",
    "TFormEDSystem2_ButtonExpertClick",
};
#endif

#endif
