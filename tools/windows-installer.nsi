; The Windows installer, made by tools/windows-package.sh:
;   makensis -DVERSION=1.0.0 -DSTAGE=<folder> -DFILES=<files.nsh> -DOUTFILE=<setup.exe> [-DICON=<ico>]
;            tools/windows-installer.nsi
; STAGE holds what the portable zip holds. FILES defines two macros made
; from it, ArkvelFiles (the File lines) and ArkvelRemoveFiles (a Delete for
; each of those files, then an RMDir for each folder), so that the
; uninstaller removes exactly what was installed and nothing the user put
; beside it.
;
; Installs for the current user by default, without administrator rights,
; under the user's local programs folder; for every user of the machine
; with /ALLUSERS on the command line or the choice on the first page, which
; asks for the rights when it lacks them. /D=<folder> (last on the command
; line) installs elsewhere; /S installs silently.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh

!define PRODUCT "Arkvel Archiver"
!define PROGID "Arkvel.qzm"
!define CLASSES "Software\Classes"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ArkvelArchiver"
!define EXE "arkvel.exe"
; Windows' code for "the requested operation requires elevation".
!define ERROR_ELEVATION_REQUIRED 740
; SHChangeNotify's event that file associations changed.
!define SHCNE_ASSOCCHANGED 0x08000000

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 ProductName "${PRODUCT}"
VIAddVersionKey /LANG=1033 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=1033 FileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 FileDescription "${PRODUCT} setup"
VIAddVersionKey /LANG=1033 LegalCopyright "GPL-3.0-or-later"

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING

Var AllUsers      ; 1 for a machine-wide installation
Var IsAdmin       ; 1 when the process holds administrator rights
Var DirGiven      ; 1 when the folder came from /D or the folder page
Var ModeAllUsers  ; the mode page's radio buttons
Var ModeCurrentUser

Page custom ModePage ModePageLeave
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE English

!include "${FILES}"

; Sets $IsAdmin. A user whose administrator rights UAC holds back counts as
; no administrator until the program runs elevated.
!macro CheckAdmin
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $IsAdmin 1
  ${Else}
    StrCpy $IsAdmin 0
  ${EndIf}
!macroend

; Starts PROGRAM with PARAMETERS elevated; $0 is above 32 when it started.
!macro StartElevated PROGRAM PARAMETERS
  System::Call 'shell32::ShellExecuteW(p $HWNDPARENT, w "runas", w "${PROGRAM}", w "${PARAMETERS}", p 0, i ${SW_SHOWNORMAL}) p .r0'
!macroend

!macro TellExplorer
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
!macroend

; A verb of KEY (below Software\Classes) that runs the program with ARGS.
!macro Verb KEY NAME LABEL ARGS
  WriteRegStr SHCTX "${CLASSES}\${KEY}\shell\${NAME}" "" "${LABEL}"
  WriteRegStr SHCTX "${CLASSES}\${KEY}\shell\${NAME}" "Icon" "$INSTDIR\${EXE},0"
  WriteRegStr SHCTX "${CLASSES}\${KEY}\shell\${NAME}\command" "" '"$INSTDIR\${EXE}" ${ARGS}'
!macroend

; Keys the installer's own keys lie in but that are not its own, deepest
; first. Windows has most of them already; those the installer makes are
; noted below its uninstall entry, and the uninstaller removes just those
; again, and only while they are empty.
!macro ForEachSharedClassesKey MACRO
  !insertmacro ${MACRO} "${CLASSES}\SystemFileAssociations\.qzm\shell"
  !insertmacro ${MACRO} "${CLASSES}\SystemFileAssociations\.qzm"
  !insertmacro ${MACRO} "${CLASSES}\SystemFileAssociations"
  !insertmacro ${MACRO} "${CLASSES}\*\shell"
  !insertmacro ${MACRO} "${CLASSES}\*"
  !insertmacro ${MACRO} "${CLASSES}\Directory\shell"
  !insertmacro ${MACRO} "${CLASSES}\Directory"
  !insertmacro ${MACRO} "${CLASSES}"
!macroend
!define UNINSTALL_PARENT "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define CREATED_KEYS "${UNINSTALL_KEY}\CreatedKeys"

; Notes KEY as made by this installation when it does not exist yet.
!macro NoteIfMissing KEY
  ClearErrors
  EnumRegKey $0 SHCTX "${KEY}" 0
  ${If} ${Errors}
    WriteRegDWORD SHCTX "${CREATED_KEYS}" "${KEY}" 1
  ${EndIf}
!macroend

; Removes KEY when this installation made it and nothing is left in it.
!macro RemoveIfMadeAndEmpty KEY
  ReadRegDWORD $0 SHCTX "${CREATED_KEYS}" "${KEY}"
  ${If} $0 == 1
    DeleteRegKey /ifempty SHCTX "${KEY}"
  ${EndIf}
!macroend

Function SelectMode
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ${If} $DirGiven != 1
    ; Where this mode installed before, else its usual place.
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
      StrCpy $INSTDIR $0
    ${ElseIf} $AllUsers == 1
      StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
    ${EndIf}
  ${EndIf}
FunctionEnd

Function .onInit
  !insertmacro CheckAdmin
  StrCpy $DirGiven 0
  ${If} $INSTDIR != ""
    StrCpy $DirGiven 1
  ${EndIf}
  StrCpy $AllUsers 0
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/ALLUSERS" $R1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
    ${If} $IsAdmin != 1
      ${If} ${Silent}
        SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
        Quit
      ${EndIf}
      !insertmacro StartElevated "$EXEPATH" "$R0"
      ${If} $0 > 32
        Quit
      ${EndIf}
      MessageBox MB_OK|MB_ICONEXCLAMATION "${PRODUCT} can be installed for every user only with administrator rights. It is installed for you alone."
      StrCpy $AllUsers 0
    ${EndIf}
  ${EndIf}
  Call SelectMode
FunctionEnd

Function ModePage
  !insertmacro MUI_HEADER_TEXT "Who uses ${PRODUCT}?" "Install it for yourself, or for everyone who uses this computer."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 24u "Installed for you alone, ${PRODUCT} needs no administrator rights. Installed for everyone, it goes into the programs folder and asks for those rights."
  Pop $0
  ${NSD_CreateRadioButton} 10u 34u -10u 12u "Only for &me"
  Pop $ModeCurrentUser
  ${NSD_CreateRadioButton} 10u 52u -10u 12u "For &everyone who uses this computer"
  Pop $ModeAllUsers
  ${If} $AllUsers == 1
    ${NSD_Check} $ModeAllUsers
  ${Else}
    ${NSD_Check} $ModeCurrentUser
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $ModeAllUsers $1
  ${If} $1 == ${BST_CHECKED}
  ${AndIf} $IsAdmin != 1
    ; The elevated installer takes over from here.
    !insertmacro StartElevated "$EXEPATH" "/ALLUSERS"
    ${If} $0 > 32
      Quit
    ${EndIf}
    MessageBox MB_OK|MB_ICONEXCLAMATION "Administrator rights were not granted. Choose to install for yourself, or start the setup again as an administrator."
    Abort
  ${EndIf}
  ${If} $1 == ${BST_CHECKED}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call SelectMode
FunctionEnd

Function DirectoryLeave
  StrCpy $DirGiven 1
FunctionEnd

Section "Install"
  ; What this installation makes that was not there: the keys above its
  ; own, and the topmost of the folders above the installation folder. A
  ; reinstallation keeps what the first one noted.
  ClearErrors
  EnumRegKey $0 SHCTX "${UNINSTALL_PARENT}" 0
  ${If} ${Errors}
    StrCpy $R9 1
  ${Else}
    ReadRegDWORD $R9 SHCTX "${CREATED_KEYS}" "${UNINSTALL_PARENT}"
  ${EndIf}
  ${If} $R9 == 1
    WriteRegDWORD SHCTX "${CREATED_KEYS}" "${UNINSTALL_PARENT}" 1
  ${EndIf}
  !insertmacro ForEachSharedClassesKey NoteIfMissing
  StrCpy $R8 ""
  StrCpy $0 "$INSTDIR"
  ${Do}
    ${GetParent} "$0" $0
    ${If} $0 == ""
    ${OrIf} ${FileExists} "$0\*.*"
      ${ExitDo}
    ${EndIf}
    StrCpy $R8 "$0"
  ${Loop}
  ${If} $R8 != ""
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "CreatedFolder" "$R8"
  ${EndIf}

  SetOutPath "$INSTDIR"
  !insertmacro ArkvelFiles
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; .qzm files are Arkvel archives: opened in the extract wizard, listed
  ; and tested from their menu.
  WriteRegStr SHCTX "${CLASSES}\.qzm" "" "${PROGID}"
  WriteRegStr SHCTX "${CLASSES}\.qzm" "Content Type" "application/x-qzm"
  WriteRegStr SHCTX "${CLASSES}\.qzm" "PerceivedType" "compressed"
  WriteRegStr SHCTX "${CLASSES}\.qzm\OpenWithProgids" "${PROGID}" ""
  WriteRegStr SHCTX "${CLASSES}\${PROGID}" "" "Arkvel archive"
  WriteRegStr SHCTX "${CLASSES}\${PROGID}\DefaultIcon" "" "$INSTDIR\${EXE},0"
  WriteRegStr SHCTX "${CLASSES}\${PROGID}\shell" "" "open"
  !insertmacro Verb "${PROGID}" "open" "&Open" '"%1"'
  !insertmacro Verb "${PROGID}" "list" "&List Archive" '--list "%1"'
  !insertmacro Verb "${PROGID}" "test" "&Test Archive" '--test "%1"'
  ; The one-click extracts stay on every .qzm whichever program opens it.
  ; Explorer's static verbs cannot carry the archive's name; the folder is
  ; named after the archive.
  !insertmacro Verb "SystemFileAssociations\.qzm" "Arkvel.ExtractHere" "Extract &Here" '--extract-here "%1"'
  !insertmacro Verb "SystemFileAssociations\.qzm" "Arkvel.ExtractToFolder" "Extract to &Folder" '--extract-to-folder "%1"'
  ; Compress one file or folder from its menu; several at once through Send
  ; To, which hands them all to one program.
  !insertmacro Verb "*" "Arkvel.Compress" "Compress with Arkvel…" '--compress "%1"'
  WriteRegStr SHCTX "${CLASSES}\*\shell\Arkvel.Compress" "MultiSelectModel" "Single"
  !insertmacro Verb "Directory" "Arkvel.Compress" "Compress with Arkvel…" '--compress "%1"'
  WriteRegStr SHCTX "${CLASSES}\Directory\shell\Arkvel.Compress" "MultiSelectModel" "Single"

  ; The program writes run.bat into its current folder: a shortcut starts
  ; it in the user's documents, never in the programs folder.
  ${If} $AllUsers == 1
    StrCpy $OUTDIR "%USERPROFILE%\Documents"
  ${Else}
    StrCpy $OUTDIR "$DOCUMENTS"
  ${EndIf}
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0
  ; Send To is the installing user's own in either mode; the uninstaller
  ; removes the one made here.
  CreateShortcut "$SENDTO\Compress with Arkvel.lnk" "$INSTDIR\${EXE}" "--compress" "$INSTDIR\${EXE}" 0
  SetOutPath "$INSTDIR"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "SendToShortcut" "$SENDTO\Compress with Arkvel.lnk"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0

  !insertmacro TellExplorer
SectionEnd

Function un.onInit
  !insertmacro CheckAdmin
  ; Installed for every user when the machine's entry names this folder
  ; (compared in short form: the uninstaller may be started by either), or
  ; when only the machine has an entry.
  StrCpy $AllUsers 0
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 != ""
    GetFullPathName /SHORT $3 "$INSTDIR"
    GetFullPathName /SHORT $4 "$1"
    ${If} $3 == $4
    ${OrIf} $2 == ""
      StrCpy $AllUsers 1
    ${EndIf}
  ${EndIf}
  ${If} $AllUsers == 1
    SetShellVarContext all
    ${If} $IsAdmin != 1
      ${If} ${Silent}
        SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
        Quit
      ${EndIf}
      !insertmacro StartElevated "$INSTDIR\uninstall.exe" ""
      ${If} $0 > 32
        Quit
      ${EndIf}
      MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} was installed for every user; removing it needs administrator rights."
      Quit
    ${EndIf}
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ; .qzm is left to the program it points to now, if another one took it.
  ReadRegStr $0 SHCTX "${CLASSES}\.qzm" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue SHCTX "${CLASSES}\.qzm" ""
    DeleteRegValue SHCTX "${CLASSES}\.qzm" "Content Type"
    DeleteRegValue SHCTX "${CLASSES}\.qzm" "PerceivedType"
  ${EndIf}
  DeleteRegValue SHCTX "${CLASSES}\.qzm\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty SHCTX "${CLASSES}\.qzm\OpenWithProgids"
  DeleteRegKey /ifempty SHCTX "${CLASSES}\.qzm"
  DeleteRegKey SHCTX "${CLASSES}\${PROGID}"
  DeleteRegKey SHCTX "${CLASSES}\SystemFileAssociations\.qzm\shell\Arkvel.ExtractHere"
  DeleteRegKey SHCTX "${CLASSES}\SystemFileAssociations\.qzm\shell\Arkvel.ExtractToFolder"
  DeleteRegKey SHCTX "${CLASSES}\*\shell\Arkvel.Compress"
  DeleteRegKey SHCTX "${CLASSES}\Directory\shell\Arkvel.Compress"
  ; Then the keys above the verbs that the installation made, where
  ; nothing else is left.
  !insertmacro ForEachSharedClassesKey RemoveIfMadeAndEmpty

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "SendToShortcut"
  ${If} $0 != ""
    Delete "$0"
  ${EndIf}
  ReadRegDWORD $R9 SHCTX "${CREATED_KEYS}" "${UNINSTALL_PARENT}"
  ReadRegStr $R8 SHCTX "${UNINSTALL_KEY}" "CreatedFolder"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${If} $R9 == 1
    DeleteRegKey /ifempty SHCTX "${UNINSTALL_PARENT}"
  ${EndIf}

  ; Compared in short form, as the uninstaller may be started by either,
  ; while the folders are there.
  ${If} $R8 != ""
    GetFullPathName /SHORT $1 "$INSTDIR"
    GetFullPathName /SHORT $2 "$R8"
  ${EndIf}
  !insertmacro ArkvelRemoveFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The folders the installation made above its own, up to the topmost one
  ; it noted, each only while empty.
  ${If} $R8 != ""
    StrLen $3 "$2\"
    StrCpy $4 "$1" $3
    ${If} $2 != ""
    ${AndIf} $4 == "$2\"
      StrCpy $0 "$1"
      ${Do}
        ${GetParent} "$0" $0
        RMDir "$0"
      ${LoopUntil} $0 == $2
    ${EndIf}
  ${EndIf}

  !insertmacro TellExplorer
SectionEnd
