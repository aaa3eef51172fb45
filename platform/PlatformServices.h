#pragma once

namespace brantel {

class Navigator;
class SnackbarQueue;

// The navigation kit's process-wide objects: reached without a context, owned
// by the application object.
Navigator &navigator();
SnackbarQueue &snackbars();

} // namespace brantel
