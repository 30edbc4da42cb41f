#pragma once

namespace qv {

/// Sets the hooks through which the lower folders of the client reach this one and the others above them: the static
/// resources, the debug hub's switch and the game's object, and voice chat's tips and their texts. The client's root
/// and the game manager each call it when they are made; setting them again changes nothing.
void ConnectFolderHooks();

}  // namespace qv
