#pragma once
// What a screen reader is told of the windows inside a window area: one
// wholly covered by others in front of it is not showing, and a point is
// answered by the window in front there.

namespace vm {

// Installs the interfaces once, after the application's own: the factory
// installed last is asked first.
void InstallWindowAreaAccess();

}  // namespace vm
