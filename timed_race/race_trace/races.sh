# Sprintaro's races for compare_builds.sh, which sources this: seeds at both ends of the range.
races+=(
    "sprintaro 0"
    "sprintaro 7"
    "sprintaro 18446744073709551615"
)

# A whole race of Sprintaro ends with the winner named.
sprintaro_race_is_whole() {
    grep -q '^Takt ' "$1" && tail -n 1 "$1" | grep -Eq '^Sieger: Fahrzeug [1-4] \((ROT|GRÜN|BLAU|ORANGE)\)$'
}
