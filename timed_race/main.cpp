#include "form1.h"
#include "launch.h"
#include "make_face.h"

int main(int argc, char* argv[]) {
    // As add_game() in CMakeLists.txt names the program.
    const form::ProgramIdentity identity{
        .name = GAME_NAME, .displayName = GAME_TITLE, .id = GAME_ID};
    return form::runProgram<sprintaro::Form1>(form::makeFace(argc, argv, identity));
}
