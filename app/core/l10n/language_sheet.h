#pragma once
// The language sheet, which the shell's language button opens as well as the settings; the settings feature
// defines it.
#include <QCoro/QCoroTask>

namespace fw {
class SheetHost;
}

// Opens the sheet on the given host (the root one when none) and returns when it is closed.
QCoro::Task<> showLanguageSheet(fw::SheetHost* host = nullptr);
