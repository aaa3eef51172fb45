#pragma once

namespace brantel {

// Which of the two forms' drafts (DespatchStore's outgoing or incoming draft id) a view model of
// the despatch form works on.
enum class DespatchDraft { Outgoing, Incoming };

} // namespace brantel
