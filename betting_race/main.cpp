#include "launch.h"
#include "rennbahn.h"

int main(int argc, char* argv[]) {
    return form::runProgram<ovalo::Rennbahn>(
        argc, argv, {.name = "ovalo", .displayName = "Ovalo", .id = "de.rennspiele.Ovalo"});
}
