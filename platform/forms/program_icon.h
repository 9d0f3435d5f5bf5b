// The program's own icon, for the windows of its forms: the first icon group
// of the executable's resources, the one Explorer shows for the file.
#pragma once

#include <windows.h>

struct TProgramIcons {
  HICON Large;
  HICON Small;  // null where the system is to make it from Large
};

// Module's first icon group at the sizes the system shows windows' icons at
// (SM_CXICON and SM_CXSMICON), or, where it has none, the system's
// application icon. The icons are the caller's to keep: a window class holds
// them for the life of the process.
TProgramIcons LoadProgramIcons(HMODULE Module);
