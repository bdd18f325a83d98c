# SPDX-License-Identifier: GPL-3.0-or-later
# Kestrum's installer for 64-bit Windows, made by scripts/package-windows with makensis, which
# defines VERSION, SOURCE (the folder to install, as it is), FILES (the generated list of its
# files for the uninstaller), ICON and OUTFILE.
#
# It installs for the user who runs it (the default: no administrator rights, into
# %LOCALAPPDATA%\Programs\Kestrum, registered under HKCU) or for all users of the machine
# (into Program Files, registered under HKLM; needs administrator rights, which it asks for by
# starting itself again elevated). Silent installs choose with /CurrentUser or /AllUsers, and
# /D=<folder> (last on the line) sets the folder. What it installs: the program folder with
# the examples and the licence texts, a Start-menu entry "Kestrum" that starts
# kestrum.exe --user-settings, optionally .pbas files opened with Kestrum (on by default;
# silent installs leave it out with /NoAssociation), and an uninstaller registered in
# "Apps & features". An earlier installation in the same mode is uninstalled first.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrum"
!define PROGID "Kestrum.Program"
!define ERROR_ELEVATION_REQUIRED 740

Name "Kestrum"
Caption "Kestrum ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "Kestrum ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 ProductName "Kestrum"
VIAddVersionKey /LANG=0 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 FileVersion "${VERSION}"
VIAddVersionKey /LANG=0 FileDescription "Kestrum ${VERSION} Setup"
VIAddVersionKey /LANG=0 CompanyName "Kestrum developers"
VIAddVersionKey /LANG=0 LegalCopyright "GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

Var AllUsers        ; 1: for all users of the machine, 0: for the user who runs it
Var InstdirFromCommandLine
Var ModeCurrentUser ; the mode page's radio buttons
Var ModeAllUsers

!insertmacro MUI_PAGE_WELCOME
Page custom ModePageShow ModePageLeave
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"

LangString ModeTitle ${LANG_ENGLISH} "Installation for"
LangString ModeTitle ${LANG_GERMAN} "Installation für"
LangString ModeSubtitle ${LANG_ENGLISH} "Choose who may use Kestrum on this computer."
LangString ModeSubtitle ${LANG_GERMAN} "Wählen Sie, wer Kestrum auf diesem Computer benutzen darf."
LangString ModeCurrentUserText ${LANG_ENGLISH} "Only for me (no administrator rights needed)"
LangString ModeCurrentUserText ${LANG_GERMAN} "Nur für mich (ohne Administratorrechte)"
LangString ModeAllUsersText ${LANG_ENGLISH} "For all users of this computer (needs administrator rights)"
LangString ModeAllUsersText ${LANG_GERMAN} "Für alle Benutzer dieses Computers (braucht Administratorrechte)"
LangString ElevationFailed ${LANG_ENGLISH} "The installation for all users needs administrator rights, which were not granted."
LangString ElevationFailed ${LANG_GERMAN} "Die Installation für alle Benutzer braucht Administratorrechte, die nicht gewährt wurden."
LangString ProgramSection ${LANG_ENGLISH} "Kestrum (program, examples, licences)"
LangString ProgramSection ${LANG_GERMAN} "Kestrum (Programm, Beispiele, Lizenzen)"
LangString AssociationSection ${LANG_ENGLISH} "Open .pbas programs with Kestrum"
LangString AssociationSection ${LANG_GERMAN} ".pbas-Programme mit Kestrum öffnen"
LangString ProgramFileType ${LANG_ENGLISH} "Kestrum program"
LangString ProgramFileType ${LANG_GERMAN} "Kestrum-Programm"

# Whether this process has administrator rights (an elevated token).
!macro IsAdmin result
  UserInfo::GetAccountType
  Pop ${result}
  ${If} ${result} == "Admin"
    StrCpy ${result} 1
  ${Else}
    StrCpy ${result} 0
  ${EndIf}
!macroend

# The folders and the registry root of the chosen mode; a folder from /D= or from an earlier
# installation in the same mode is kept.
!macro UseMode
  ${If} $AllUsers == 1
    SetShellVarContext all
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $1 "$PROGRAMFILES64\Kestrum"
  ${Else}
    SetShellVarContext current
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $1 "$LOCALAPPDATA\Programs\Kestrum"
  ${EndIf}
  ${If} $InstdirFromCommandLine == ""
    ${If} $0 != ""
      StrCpy $INSTDIR $0
    ${Else}
      StrCpy $INSTDIR $1
    ${EndIf}
  ${EndIf}
!macroend

# "Apps & features": the uninstaller, silent with /S, under the mode's registry root.
!macro WriteUninstallKey root
  WriteRegStr ${root} "${UNINSTALL_KEY}" "DisplayName" "Kestrum"
  WriteRegStr ${root} "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr ${root} "${UNINSTALL_KEY}" "Publisher" "Kestrum developers"
  WriteRegStr ${root} "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kestrum.exe,0"
  WriteRegStr ${root} "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr ${root} "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr ${root} "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD ${root} "${UNINSTALL_KEY}" "EstimatedSize" $R1
  WriteRegDWORD ${root} "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD ${root} "${UNINSTALL_KEY}" "NoRepair" 1
!macroend

# .pbas files open in Kestrum, with the user's settings as from the Start menu.
!macro WriteAssociation root
  WriteRegStr ${root} "Software\Classes\.pbas" "" "${PROGID}"
  WriteRegStr ${root} "Software\Classes\.pbas\OpenWithProgids" "${PROGID}" ""
  WriteRegStr ${root} "Software\Classes\${PROGID}" "" "$(ProgramFileType)"
  WriteRegStr ${root} "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\kestrum.exe,0"
  WriteRegStr ${root} "Software\Classes\${PROGID}\shell\open\command" "" \
    '"$INSTDIR\kestrum.exe" --user-settings "%1"'
!macroend

# Takes back what WriteAssociation wrote; a .pbas default that another program took since
# is left to it.
!macro RemoveAssociation root
  ReadRegStr $R0 ${root} "Software\Classes\.pbas" ""
  ${If} $R0 == "${PROGID}"
    DeleteRegValue ${root} "Software\Classes\.pbas" ""
  ${EndIf}
  DeleteRegValue ${root} "Software\Classes\.pbas\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty ${root} "Software\Classes\.pbas\OpenWithProgids"
  DeleteRegKey /ifempty ${root} "Software\Classes\.pbas"
  DeleteRegKey ${root} "Software\Classes\${PROGID}"
!macroend

# An earlier installation in this mode is removed first, so that no file of it stays behind.
Function RemoveEarlierInstallation
  ${If} $AllUsers == 1
    ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${Else}
    ReadRegStr $R0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${EndIf}
  ${If} $R0 != ""
  ${AndIf} ${FileExists} "$R0\uninstall.exe"
    ExecWait '"$R0\uninstall.exe" /S _?=$R0'
    Delete "$R0\uninstall.exe"
    RMDir "$R0"
  ${EndIf}
FunctionEnd

Section "!$(ProgramSection)" SecProgram
  SectionIn RO
  Call RemoveEarlierInstallation
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Kestrum.lnk" "$INSTDIR\kestrum.exe" "--user-settings" \
    "$INSTDIR\kestrum.exe" 0
  ${If} $AllUsers == 1
    StrCpy $R0 "/AllUsers"
  ${Else}
    StrCpy $R0 "/CurrentUser"
  ${EndIf}
  ${GetSize} "$INSTDIR" "/S=0K" $R1 $R2 $R3
  ${If} $AllUsers == 1
    !insertmacro WriteUninstallKey HKLM
  ${Else}
    !insertmacro WriteUninstallKey HKCU
  ${EndIf}
SectionEnd

Section "$(AssociationSection)" SecAssociation
  ${If} $AllUsers == 1
    !insertmacro WriteAssociation HKLM
  ${Else}
    !insertmacro WriteAssociation HKCU
  ${EndIf}
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Function .onInit
  StrCpy $InstdirFromCommandLine $INSTDIR
  StrCpy $AllUsers 0
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/NoAssociation" $R1
  ${IfNot} ${Errors}
    SectionSetFlags ${SecAssociation} 0
  ${EndIf}
  ${If} $AllUsers == 1
    !insertmacro IsAdmin $R2
    ${If} $R2 == 0
    ${AndIf} ${Silent}
      SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
      Quit
    ${EndIf}
  ${EndIf}
  !insertmacro UseMode
FunctionEnd

Function ModePageShow
  !insertmacro MUI_HEADER_TEXT "$(ModeTitle)" "$(ModeSubtitle)"
  nsDialogs::Create 1018
  Pop $R0
  ${NSD_CreateRadioButton} 0 10u 100% 12u "$(ModeCurrentUserText)"
  Pop $ModeCurrentUser
  ${NSD_CreateRadioButton} 0 30u 100% 12u "$(ModeAllUsersText)"
  Pop $ModeAllUsers
  ${If} $AllUsers == 1
    ${NSD_Check} $ModeAllUsers
  ${Else}
    ${NSD_Check} $ModeCurrentUser
  ${EndIf}
  nsDialogs::Show
FunctionEnd

# All users chosen without administrator rights: the installer starts again elevated, for all
# users, and this one ends; refused, it stays on the page.
Function ModePageLeave
  ${NSD_GetState} $ModeAllUsers $R0
  ${If} $R0 == ${BST_CHECKED}
    StrCpy $AllUsers 1
    !insertmacro IsAdmin $R1
    ${If} $R1 == 0
      ClearErrors
      ExecShell "runas" "$EXEPATH" "/AllUsers"
      ${If} ${Errors}
        MessageBox MB_ICONEXCLAMATION "$(ElevationFailed)"
        Abort
      ${EndIf}
      Quit
    ${EndIf}
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  !insertmacro UseMode
FunctionEnd

# The uninstaller works in the mode its folder was installed in: all users when the machine's
# "Apps & features" entry names this folder, else the user's own.
Function un.onInit
  StrCpy $AllUsers 0
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 == $INSTDIR
    StrCpy $AllUsers 1
    !insertmacro IsAdmin $R1
    ${If} $R1 == 0
      ${If} ${Silent}
        SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
        Quit
      ${EndIf}
      ClearErrors
      ExecShell "runas" '"$INSTDIR\uninstall.exe"'
      ${If} ${Errors}
        MessageBox MB_ICONEXCLAMATION "$(ElevationFailed)"
      ${EndIf}
      Quit
    ${EndIf}
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

# Exactly the files that were installed, and their folders once empty: a folder chosen for the
# installation that held other files keeps them. The user's settings (%APPDATA%\Kestrum) stay.
Section "Uninstall"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Kestrum.lnk"
  ${If} $AllUsers == 1
    !insertmacro RemoveAssociation HKLM
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${Else}
    !insertmacro RemoveAssociation HKCU
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
