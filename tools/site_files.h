// What the configuration files of a new site hold.
#pragma once

#include <string_view>

namespace kalvero {

inline constexpr std::string_view kEmptyConfig = R"(; Every key is shown in docs/examples/Kalvero.Cfg.
; The service reads this file when it starts.

[Param]

[Def]

[Action]

[Host]
)";

inline constexpr std::string_view kSampleConfig = R"(; A sample site. Every key is shown in docs/examples/Kalvero.Cfg.
; The service reads this file when it starts.

[Action]
; At the start, and then every five minutes, create Heartbeat.Txt and log the text.
Cmd = MM:05;Heartbeat.Txt;Sample action: created Heartbeat.Txt

[Def]
; Once a minute, move every text file of this directory to the folder of the profile Archive.
Def = *.Txt;(Archive)MOVE

[Profile]
Archive

[Archive]
PlikIni = SAVED/
)";

inline constexpr std::string_view kDefaultIni = R"(; Every key is shown in docs/examples/Kalvero.Ini.

[Drives]
MountRoot = /mnt
)";

} // namespace kalvero
