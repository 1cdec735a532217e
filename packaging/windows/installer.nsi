; The station's installer: the portable folder into a folder where the station can write its
; Results beside itself (C:\ORIN-ZK unless /D= says otherwise; not Program Files, which ordinary
; users cannot write), a Start-menu folder and an uninstaller that keeps Results and
; ORINMotiv.ini. Silent with /S. Made by scripts/windows-package.sh, which defines VERSION,
; STAGE (the portable folder), FILES (its uninstall lines) and OUTFILE.
Target amd64-unicode
!include "MUI2.nsh"

!define PRODUCT "ORIN-ZK"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails nevershow
ShowUninstDetails nevershow

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function .onInit
    SetShellVarContext all
    ; /D= sets the folder before this runs; else the system drive's ORIN-ZK.
    StrCmp $INSTDIR "" 0 +3
    StrCpy $INSTDIR $WINDIR 2
    StrCpy $INSTDIR "$INSTDIR\${PRODUCT}"
FunctionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    CreateDirectory "$INSTDIR\Results"
    ; The operators are ordinary users: they write the reports (Users: S-1-5-32-545).
    nsExec::Exec 'icacls "$INSTDIR\Results" /grant *S-1-5-32-545:(OI)(CI)M'
    Pop $0
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\ORIN-Мотивация работой.lnk" "$INSTDIR\ORINMotiv.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\Удалить ${PRODUCT}.lnk" "$INSTDIR\uninstall.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
SectionEnd

Section "Uninstall"
    ; Only what the installer put there: Results and ORINMotiv.ini stay, and so the folder.
    !include "${FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}\ORIN-Мотивация работой.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\Удалить ${PRODUCT}.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
