; The Windows installer of Klinkert (NSIS, built by makensis from the Windows
; build's stage folder; see cmake/WindowsPackage.cmake). It installs the
; game's folder for all users, Start-menu entries that start the game and
; its level editor in that folder, and an uninstaller that removes exactly
; what was installed.
;
;   makensis -DVERSION=x.y.z -DSTAGE=folder -DOUTFILE=setup.exe klinkert.nsi
Unicode true
; A 64-bit installer for the 64-bit game (it runs where a 64-bit Wine has
; no 32-bit part, too).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!define NAME "Klinkert"
!define EDITOR_NAME "Klinkert level editor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Klinkert"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${NAME}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
Icon "${STAGE}\..\klinkert.ico"
UninstallIcon "${STAGE}\..\klinkert.ico"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Klinkert"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${STAGE}\klinkert.exe"
  File "${STAGE}\klinkert-editor.exe"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\README.txt"
  SetOutPath "$INSTDIR\levels"
  File "${STAGE}\levels\*.*"
  SetOutPath "$INSTDIR\shaders"
  File "${STAGE}\shaders\*.*"
  SetOutPath "$INSTDIR\textures"
  File "${STAGE}\textures\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The working folder of a shortcut is the output path when it is made:
  ; the game and the editor find the game's folders beside them.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\klinkert.exe" "" "$INSTDIR\klinkert.exe" 0
  CreateShortcut "$SMPROGRAMS\${EDITOR_NAME}.lnk" "$INSTDIR\klinkert-editor.exe" "" \
    "$INSTDIR\klinkert-editor.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Klinkert developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\klinkert.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there: files the player added stay, and so
; does a folder that still holds them.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$SMPROGRAMS\${EDITOR_NAME}.lnk"
  !include "${STAGE}\..\uninstall-files.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR\levels"
  RMDir "$INSTDIR\shaders"
  RMDir "$INSTDIR\textures"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
