#include "form1.h"
#include "launch.h"

int main(int argc, char* argv[]) {
    return form::runProgram<sprintaro::Form1>(
        argc, argv,
        {.name = "sprintaro", .displayName = "Sprintaro", .id = "de.rennspiele.Sprintaro"});
}
