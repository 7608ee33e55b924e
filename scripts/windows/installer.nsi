; The Windows installer of column-summary, built by scripts/build-windows with Debian's makensis:
;   makensis -DVERSION=0.1.0 -DVERSION4=0.1.0.0 -DSTAGE=DIR -DDOCS=DOCS.nsh -DOUTFILE=SETUP.exe installer.nsi
; STAGE holds the files of the portable zip (the two programs, README.md and README.html, the
; example export, docs/); DOCS is an include
; with the macros InstallDocs and UninstallDocs for the README's pictures, which vary with it.
;
; It installs for the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\column-summary, adds a Start menu entry and a Send To entry (both start
; column-summaryw.exe, the program without a console), a Start menu entry "column-summary settings"
; (column-summaryw.exe --edit-settings), entries for the README (as HTML) and the example export,
; and registers the uninstaller in HKCU. Both take /S to run
; silently. The uninstaller removes exactly what the installer added: it deletes its files by
; name, never the folder's whole content, since the user may have chosen a folder that holds other
; files. The user's settings file (in %APPDATA%\column-summary) is the user's, and stays.

!ifndef VERSION | VERSION4 | STAGE | DOCS | OUTFILE
    !error "define VERSION, VERSION4, STAGE, DOCS and OUTFILE (scripts/build-windows does)"
!endif

Unicode true
; 64-bit, like the programs: it runs where they run.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
; Per-user: no elevation prompt, and nothing outside the user's own profile and registry hive.
RequestExecutionLevel user

!define PRODUCT "column-summary"
!define PUBLISHER "The column-summary team"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define SHORTCUT "${PRODUCT}.lnk"
!define DESCRIPTION "Summarise an ETABS column export"
!define SETTINGS_SHORTCUT "${PRODUCT} settings.lnk"
!define SETTINGS_DESCRIPTION "Change the settings every run of ${PRODUCT} starts from"
!define README_SHORTCUT "${PRODUCT} README.lnk"
!define EXAMPLE_SHORTCUT "${PRODUCT} example export.lnk"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; A new version goes where the last one went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${PUBLISHER}"

!include "${DOCS}"

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

Section "Install"
    SetOutPath "$INSTDIR"
    File "${STAGE}/column-summary.exe"
    File "${STAGE}/column-summaryw.exe"
    File "${STAGE}/README.md"
    File "${STAGE}/README.html"
    File "${STAGE}/Example export.xlsx"
    !insertmacro InstallDocs
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The shortcuts start in the program's folder ($OUTDIR) and show the program's own icon.
    ; Send To appends the chosen files as arguments, and the program summarises each in turn.
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\column-summaryw.exe" "" "" "" SW_SHOWNORMAL \
        "" "${DESCRIPTION}"
    CreateShortcut "$SENDTO\${SHORTCUT}" "$INSTDIR\column-summaryw.exe" "" "" "" SW_SHOWNORMAL \
        "" "${DESCRIPTION}"
    CreateShortcut "$SMPROGRAMS\${SETTINGS_SHORTCUT}" "$INSTDIR\column-summaryw.exe" \
        "--edit-settings" "" "" SW_SHOWNORMAL "" "${SETTINGS_DESCRIPTION}"
    ; What a first-time user looks for: how it works, in a browser, and an export to try it on.
    CreateShortcut "$SMPROGRAMS\${README_SHORTCUT}" "$INSTDIR\README.html"
    CreateShortcut "$SMPROGRAMS\${EXAMPLE_SHORTCUT}" "$INSTDIR\Example export.xlsx"

    ; Settings > Apps (and Programs and Features) list it from here.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\column-summaryw.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
    ; The programs first: while one runs it cannot be deleted, and the uninstall stops before the
    ; shortcuts and the entry in Settings go, rather than leave a program that Settings no longer
    ; lists.
retry:
    Delete "$INSTDIR\column-summary.exe"
    Delete "$INSTDIR\column-summaryw.exe"
    ${If} ${FileExists} "$INSTDIR\column-summary.exe"
    ${OrIf} ${FileExists} "$INSTDIR\column-summaryw.exe"
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "column-summary is running. Close it, then choose Retry." /SD IDCANCEL IDRETRY retry
        SetErrorLevel 2
        Abort "column-summary is running: close it and uninstall again."
    ${EndIf}

    Delete "$SMPROGRAMS\${SHORTCUT}"
    Delete "$SMPROGRAMS\${SETTINGS_SHORTCUT}"
    Delete "$SMPROGRAMS\${README_SHORTCUT}"
    Delete "$SMPROGRAMS\${EXAMPLE_SHORTCUT}"
    Delete "$SENDTO\${SHORTCUT}"
    Delete "$INSTDIR\README.md"
    Delete "$INSTDIR\README.html"
    Delete "$INSTDIR\Example export.xlsx"
    !insertmacro UninstallDocs
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: whatever else the user put there stays.
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
