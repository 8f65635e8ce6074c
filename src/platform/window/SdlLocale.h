#pragma once
// The windowing library's list of the user's preferred locales as the device language's source.

namespace pp {

// DeviceLanguage asks the library first from now on; the module uninstalls it before it goes.
void InstallSdlLocaleSource();
void UninstallSdlLocaleSource();

}  // namespace pp
