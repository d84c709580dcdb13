#pragma once

namespace tk::qt {

// Qt's own texts (standard buttons, file dialogs, input prompts, the edit
// boxes' menu) in Danish, as the program is: Qt's Danish translation from
// its translations folder. False when it is not installed; Qt's English
// texts then stay.
bool installDanishTranslation();

} // namespace tk::qt
