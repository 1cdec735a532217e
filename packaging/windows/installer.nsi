; The station's installer, as Windows programs install:
;   - the programs into %ProgramFiles%\ORIN-ZK (unless /D= says otherwise), which only
;     administrators change;
;   - the setting and the reports into %ProgramData%\ORIN-ZK: ORINMotiv.ini changed by
;     administrators only, Results written by every user (the operators are ordinary users);
;   - a Start-menu folder, an uninstall entry, and an uninstaller that keeps the reports and the
;     setting.
; It needs 64-bit Windows 10 or later. An installation of 1.0 (programs, Results and ORINMotiv.ini
; together in C:\ORIN-ZK) is upgraded: its reports and setting are moved into %ProgramData%\ORIN-ZK
; and the operator is told where. A second installation in another folder is refused. Silent
; with /S (exit code 2 when refused).
; Made by scripts/windows-package.sh, which defines FACTS (the project's names and version, made
; by CMake), STAGE (the portable folder), FILES (its uninstall lines), OUTFILE and, when it
; signs, SIGN (the command that signs the file %1).
Unicode true
Target amd64-unicode
!include "${FACTS}"
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"
!include "WinVer.nsh"
!include "FileFunc.nsh"

!define PRODUCT "${INSTALL_NAME}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; The Start menu's entries, made by the installer and removed by the uninstaller.
!define LINK_STATION "ORIN-Мотивация работой.lnk"
!define LINK_RESULTS_WINDOW "${PRODUCT} — результаты.lnk"
!define LINK_RESULTS_FOLDER "Отчёты (Results).lnk"
!define LINK_README "Прочтите (README).lnk"
!define LINK_PROMPT "Командная строка ${PRODUCT}.lnk"
!define LINK_UNINSTALL "Удалить ${PRODUCT}.lnk"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
RequestExecutionLevel admin
ManifestSupportedOS Win10
ManifestDPIAware true
ManifestDPIAwareness "PerMonitorV2,System"
SetCompressor /SOLID lzma
ShowInstDetails nevershow
ShowUninstDetails nevershow
!ifdef SIGN
    !finalize '${SIGN}'
    !uninstfinalize '${SIGN}'
!endif

VIProductVersion ${WINDOWS_VERSION}
VIFileVersion ${WINDOWS_VERSION}
!macro VERSION_TEXTS LANG PRODUCT_NAME COMPANY COPYRIGHT DESCRIPTION
    VIAddVersionKey /LANG=${LANG} "ProductName" "${PRODUCT_NAME}"
    VIAddVersionKey /LANG=${LANG} "ProductVersion" "${VERSION}"
    VIAddVersionKey /LANG=${LANG} "FileVersion" "${VERSION}"
    VIAddVersionKey /LANG=${LANG} "CompanyName" "${COMPANY}"
    VIAddVersionKey /LANG=${LANG} "LegalCopyright" "© ${COPYRIGHT}"
    VIAddVersionKey /LANG=${LANG} "FileDescription" "${DESCRIPTION}"
!macroend

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE checkFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Программы ${PRODUCT} будут удалены из папки ниже. Отчёты (папка Results) и настройка (ORINMotiv.ini) в $APPDATA\${PRODUCT} остаются."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; Russian only, as the station speaks; the version texts are in English too.
!insertmacro MUI_LANGUAGE "Russian"

!insertmacro VERSION_TEXTS ${LANG_RUSSIAN} "${PRODUCT_RU}" "${VENDOR_RU}" "${COPYRIGHT_RU}" "Установка ${PRODUCT} ${VERSION}"
!insertmacro VERSION_TEXTS 1033 "${PRODUCT_EN}" "${VENDOR}" "${COPYRIGHT}" "${PRODUCT} ${VERSION} setup"

; %ProgramData%\ORIN-ZK: the setting and the reports.
Var DataFolder
; The folder of an installation of this layout found on the PC; empty when there is none.
Var Installed
; The folder of an installation of 1.0 found on the PC, whose reports and setting move.
Var Earlier

Function .onInit
    ${IfNot} ${RunningX64}
    ${OrIfNot} ${AtLeastWin10}
        MessageBox MB_ICONSTOP "Для ${PRODUCT} ${VERSION} нужна 64-разрядная Windows 10 или новее." /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    SetShellVarContext all
    SetRegView 64
    StrCpy $DataFolder "$APPDATA\${PRODUCT}"
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "DataFolder"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\uninstall.exe"
        ${If} $1 == ""
            StrCpy $Earlier $0 ; 1.0 wrote no data folder: its data lies beside its programs
        ${Else}
            StrCpy $Installed $0
            ; Offered the folder it is in (a /D= given on the command line stays as given).
            ${If} $INSTDIR == "$PROGRAMFILES64\${PRODUCT}"
                StrCpy $INSTDIR $Installed
            ${EndIf}
        ${EndIf}
    ${EndIf}
    ${If} ${Silent}
        Call checkFolder
    ${EndIf}
FunctionEnd

; A second installation in another folder would take over the first one's uninstall entry and
; leave its programs behind: refused.
Function checkFolder
    ${If} $Installed != ""
    ${AndIf} $Installed != $INSTDIR
        MessageBox MB_ICONSTOP "${PRODUCT} уже установлена в папку $Installed. Установите новую версию в ту же папку или сначала удалите прежнюю." /SD IDOK
        SetErrorLevel 2
        ${If} ${Silent}
            Quit
        ${EndIf}
        Abort
    ${EndIf}
FunctionEnd

; 1.0's reports and setting into the data folder, then its programs out by its own uninstaller
; (which leaves the reports and the setting), and the operator told where they are now.
Function moveEarlierInstallation
    CreateDirectory "$DataFolder"
    StrCpy $1 ""
    ${If} ${FileExists} "$Earlier\Results\*.*"
        ${IfNot} ${FileExists} "$DataFolder\Results\*.*"
            Rename "$Earlier\Results" "$DataFolder\Results"
        ${EndIf}
        ${If} ${FileExists} "$Earlier\Results\*.*"
            ; Not moved whole (a Results there already, another drive): copied, the old kept.
            CreateDirectory "$DataFolder\Results"
            CopyFiles /SILENT "$Earlier\Results\*.*" "$DataFolder\Results"
            StrCpy $1 " Копия прежних отчётов осталась в $Earlier\Results."
        ${EndIf}
    ${EndIf}
    ${If} ${FileExists} "$Earlier\ORINMotiv.ini"
        ${IfNot} ${FileExists} "$DataFolder\ORINMotiv.ini"
            Rename "$Earlier\ORINMotiv.ini" "$DataFolder\ORINMotiv.ini"
        ${Else}
            StrCpy $1 "$1 Прежняя настройка осталась в $Earlier\ORINMotiv.ini."
        ${EndIf}
    ${EndIf}
    ExecWait '"$Earlier\uninstall.exe" /S _?=$Earlier'
    Delete "$Earlier\uninstall.exe"
    RMDir "$Earlier"
    StrCpy $0 "Отчёты ${PRODUCT} (папка Results) и настройка (ORINMotiv.ini) перенесены из $Earlier в $DataFolder.$1"
    ${If} ${FileExists} "$Earlier\*.*"
        FileOpen $2 "$Earlier\Где отчёты ${PRODUCT}.txt" w
        FileWriteUTF16LE /BOM $2 "$0$\r$\n"
        FileClose $2
    ${EndIf}
    DetailPrint $0
    MessageBox MB_ICONINFORMATION $0 /SD IDOK
FunctionEnd

Section
    ${If} $Earlier != ""
        Call moveEarlierInstallation
    ${EndIf}
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The data folder: administrators and the system change it and ORINMotiv.ini, the users only
    ; read them (ProgramData itself would let them create files there, a setting file among
    ; them); the users write Results.
    CreateDirectory "$DataFolder\Results"
    nsExec::Exec 'icacls "$DataFolder" /inheritance:r /grant:r *S-1-5-32-544:(OI)(CI)F *S-1-5-18:(OI)(CI)F *S-1-5-32-545:(OI)(CI)RX'
    Pop $0
    nsExec::Exec 'icacls "$DataFolder\Results" /grant *S-1-5-32-545:(OI)(CI)M'
    Pop $0

    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${LINK_STATION}" "$INSTDIR\ORINMotiv.exe"
    ${If} ${FileExists} "$INSTDIR\orin-results.exe"
        CreateShortcut "$SMPROGRAMS\${PRODUCT}\${LINK_RESULTS_WINDOW}" "$INSTDIR\orin-results.exe"
    ${EndIf}
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${LINK_RESULTS_FOLDER}" "$DataFolder\Results"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${LINK_README}" "$INSTDIR\README.txt"
    ; A command prompt in the programs' folder, for orin-operator.exe: it starts with its help.
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${LINK_PROMPT}" "$SYSDIR\cmd.exe" "/k orin-operator.exe --help"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${LINK_UNINSTALL}" "$INSTDIR\uninstall.exe"

    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\ORINMotiv.exe",0'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${VENDOR}"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DataFolder" "$DataFolder"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
SectionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Section "Uninstall"
    ; Only what the installer put there; the data folder with Results and ORINMotiv.ini stays.
    !include "${FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}\${LINK_STATION}"
    Delete "$SMPROGRAMS\${PRODUCT}\${LINK_RESULTS_WINDOW}"
    Delete "$SMPROGRAMS\${PRODUCT}\${LINK_RESULTS_FOLDER}"
    Delete "$SMPROGRAMS\${PRODUCT}\${LINK_README}"
    Delete "$SMPROGRAMS\${PRODUCT}\${LINK_PROMPT}"
    Delete "$SMPROGRAMS\${PRODUCT}\${LINK_UNINSTALL}"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
