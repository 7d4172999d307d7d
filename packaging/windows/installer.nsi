; The Windows installer of «Таблицы истинности»: a per-machine install into Program Files
; with a Start-menu entry, an entry in Windows' list of installed programs and an
; uninstaller; silent with /S, for labs. Built by packaging/windows/make_installer.sh:
;
;   makensis -INPUTCHARSET UTF8 -DTT_DEFINES=windows-package.nsh -DTT_FILES=files.nsh
;            -DTT_OUTFILE=setup.exe installer.nsi
;
; TT_DEFINES names the program, its version and publisher (written by CMake), TT_FILES the
; program's files, to install and to remove (written from the program's folder).
; Options of the installer: /S (silent), /D=FOLDER (last, unquoted: where to install),
; /DESKTOP (with a shortcut on the desktop of all users).

Unicode true
!include /CHARSET=UTF8 "${TT_DEFINES}"
; A 32-bit installer for the 32-bit program, which runs on every Windows from 7 to 11: on
; 64-bit Windows it goes where 32-bit programs are kept, with their view of the registry.
Target x86-unicode
SetCompressor /SOLID lzma
SetCompressorDictSize 32
RequestExecutionLevel admin
ManifestDPIAware true
ManifestSupportedOS all

!include /CHARSET=UTF8 "${TT_FILES}"
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${TT_APP_ID}"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "${TT_PRODUCT_NAME}.lnk"

; In quotes, as a name reads in the pages' Russian sentences ("Установка «…»").
Name "«${TT_PRODUCT_NAME}»"
OutFile "${TT_OUTFILE}"
InstallDir "$PROGRAMFILES\${TT_EXECUTABLE}"
; An installed copy is replaced where it is.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${TT_PRODUCT_NAME} ${TT_VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ICON "${TT_ICON}"
!define MUI_UNICON "${TT_ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; The installer's own file properties.
VIProductVersion "${TT_VERSION_QUAD}"
VIFileVersion "${TT_VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${TT_PRODUCT_NAME}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка программы «${TT_PRODUCT_NAME}»"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${TT_VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${TT_VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${TT_PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "${TT_COPYRIGHT}"

; Stops unless run with administrator rights: the program goes to every user.
!macro REQUIRE_ADMIN
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "admin"
    MessageBox MB_ICONSTOP|MB_OK "Нужны права администратора: запустите программу от имени администратора." /SD IDOK
    SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}
!macroend

; An installed copy of any version is taken off first by its own uninstaller, which knows
; its files, run in place (_?=) so that the installer can wait for it.
Function RemoveInstalledCopy
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == ""
  ${OrIfNot} ${FileExists} "$0\${UNINSTALLER}"
    Return
  ${EndIf}
  DetailPrint "Удаление установленной копии из $0"
  ExecWait '"$0\${UNINSTALLER}" /S _?=$0' $1
  ${If} $1 != 0
    MessageBox MB_ICONSTOP|MB_OK "Не удалось удалить установленную копию из $0." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  ; Run in place, the uninstaller cannot remove itself.
  Delete "$0\${UNINSTALLER}"
  RMDir "$0"
FunctionEnd

Section "Программа" SecProgram
  SectionIn RO
  Call RemoveInstalledCopy
  !insertmacro TT_INSTALL_FILES
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\${TT_EXECUTABLE}.exe" "" "$INSTDIR\${TT_EXECUTABLE}.exe" 0
SectionEnd

Section /o "Ярлык на рабочем столе" SecDesktop
  SetOutPath "$INSTDIR"
  CreateShortcut "$DESKTOP\${SHORTCUT}" "$INSTDIR\${TT_EXECUTABLE}.exe" "" "$INSTDIR\${TT_EXECUTABLE}.exe" 0
SectionEnd

; The entry in Windows' list of installed programs, written once every file is in place.
Section "-Entry"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${TT_PRODUCT_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${TT_VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${TT_PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${TT_EXECUTABLE}.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  !if "${TT_HOMEPAGE}" != ""
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${TT_HOMEPAGE}"
  !endif
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The desktop shortcut is chosen on the components page, or with /DESKTOP.
Function .onInit
  SetShellVarContext all
  !insertmacro REQUIRE_ADMIN
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/DESKTOP" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecDesktop}
  ${EndIf}
FunctionEnd

Function un.onInit
  SetShellVarContext all
  !insertmacro REQUIRE_ADMIN
FunctionEnd

; Removes what the installer made, and nothing else: files of the user's own in the
; program's folder stay, and the folder with them.
Section "Uninstall"
  Delete "$SMPROGRAMS\${SHORTCUT}"
  Delete "$DESKTOP\${SHORTCUT}"
  !insertmacro TT_UNINSTALL_FILES
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
