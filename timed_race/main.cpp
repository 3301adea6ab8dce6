#include "form1.h"
#include "launch.h"
#include "make_face.h"

int main(int argc, char* argv[]) {
    const form::ProgramIdentity identity{
        .name = "sprintaro", .displayName = "Sprintaro", .id = "de.rennspiele.Sprintaro"};
    return form::runProgram<sprintaro::Form1>(form::makeFace(argc, argv, identity));
}
