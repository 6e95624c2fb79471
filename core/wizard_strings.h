#pragma once

#include <string>

namespace arkvel {

// The state the create and extract wizards hand from one dialog to the next.
// One object lives for the whole run of the program; nothing is saved.
struct WizardStrings {
    // Create-wizard switches, each with its own leading space, in the order
    // the user applied them.
    std::string strOptions;
    // Folder and name of the archive to create, without extension.
    std::string strTarget;
    // Folder and file name of the archive chosen for extraction.
    std::string strArchive;
};

} // namespace arkvel
