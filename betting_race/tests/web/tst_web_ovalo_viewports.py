#!/usr/bin/python3
# Ovalo on a phone, a tablet and at 200 % zoom: the window whole and crisp, taps on the stakes.
import webtest
import viewports


class OvaloViewportTest(viewports.ViewportTest):
    GAME = "ovalo/"
    PICTURES = {f"Car{k}": f"car{k}" for k in range(1, 5)}
    TAP = "Einsatz2"


if __name__ == "__main__":
    webtest.main()
