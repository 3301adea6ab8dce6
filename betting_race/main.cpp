/*
 * Runs the Rennbahn window on a face made from the command line and Ovalo's identity.
 */
#include "launch.h"
#include "make_face.h"
#include "rennbahn.h"

int main(int argc, char* argv[]) {
    const form::ProgramIdentity identity{
        .name = "ovalo", .displayName = "Ovalo", .id = "de.rennspiele.Ovalo"};
    return form::runProgram<ovalo::Rennbahn>(form::makeFace(argc, argv, identity));
}
