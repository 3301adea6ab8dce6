#!/usr/bin/python3
# Sprintaro on a phone, a tablet and at 200 % zoom: the window whole and crisp, taps on the bar.
import webtest
import viewports


class SprintaroViewportTest(viewports.ViewportTest):
    GAME = "sprintaro/"
    PICTURES = {f"Auto{k}": f"car{k}" for k in range(1, 5)}
    TAP = "Speed"


if __name__ == "__main__":
    webtest.main()
