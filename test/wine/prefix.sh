# Sourced: a fresh Wine prefix in which the Windows build runs as on Windows.
#
#   wine_prefix WORK_DIR STAGED_BUILD_DIR
#
# makes WORK_DIR/prefix (Windows 10), exports WINEPREFIX and WINEDEBUG, and
# registers the staged build's test runtime component as the toast and XML
# classes that Wine lacks, and the activation callback's marshalling proxy,
# which Windows has and Wine lacks. Sets $wine to the loader and defines
# windows_path. The caller ends the prefix's wineserver when done.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)

windows_path() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

wine_prefix() {
  local work=$1 staged=$2
  [ -x "$wine" ] || { echo "wine64 is missing: install the Debian package wine64" >&2; return 1; }
  export WINEPREFIX=$work/prefix WINEDEBUG=-all
  "$wine" winecfg /v win10 >"$work/winecfg.log" 2>&1
  # No display here: Wine's null graphics driver gives the tests real windows
  # all the same, once the desktop starts again with it.
  "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f >/dev/null 2>&1
  # Sound through ALSA alone, whose default device a test may make a file.
  "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Audio /t REG_SZ /d alsa /f >/dev/null 2>&1
  wineserver -k 2>/dev/null; wineserver -w 2>/dev/null
  local component class key
  component=$(windows_path "$staged/bramlith_test_runtime.dll")
  for class in Windows.Data.Xml.Dom.XmlDocument Windows.UI.Notifications.ToastNotificationManager \
               Windows.UI.Notifications.ToastNotification Windows.UI.Notifications.NotificationData \
               Windows.UI.Notifications.ScheduledToastNotification; do
    key="HKLM\\Software\\Microsoft\\WindowsRuntime\\ActivatableClassId\\$class"
    "$wine" reg add "$key" /v DllPath /t REG_SZ /d "$component" /f >/dev/null 2>&1
    "$wine" reg add "$key" /v ActivationType /t REG_DWORD /d 0 /f >/dev/null 2>&1
  done
  "$wine" regsvr32 /s "$(windows_path "$staged/activation_proxy.dll")" >"$work/regsvr32.log" 2>&1
}
