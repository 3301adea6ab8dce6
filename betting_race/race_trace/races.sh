# Ovalo's races for compare_builds.sh, which sources this. Seeds at both ends of the range; stakes
# with fractions, a fortune that the payout takes to a fraction, and 400 digits, a stake beyond the
# range of numbers, which is refused with a message.
beyond_range=$(printf '9%.0s' {1..400})
races+=(
    "ovalo 0 100 250 0 1000"
    "ovalo 20240601 12.5 999 1 0.25"
    "ovalo 18446744073709551615 5 $beyond_range 0.1 7"
)

# A whole race of Ovalo ends with the first pass on which a car reaches the finish line, and the
# payout follows.
ovalo_race_is_whole() {
    awk '
        /^Ziellinie / { line = $2 }
        /^Durchgang / {
            passes++
            if (reached) bad = 1
            for (i = 3; i <= NF; i++) if ($i + 0 >= line) reached = 1
        }
        /^Vermögen: / { paid = 1 }
        END { exit !(line > 0 && passes > 100 && reached && !bad && paid) }' "$1"
}
