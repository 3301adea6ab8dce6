#!/usr/bin/python3
# Sprintaro on a phone, a tablet and at 200 % zoom: the window whole and crisp, taps on the bar;
# the speed bar under a finger.
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.interaction import POINTER_TOUCH
from selenium.webdriver.common.actions.pointer_input import PointerInput

import viewports
import webtest
from browser import wait_until

SPEED_RANGE = (50, 300)


class SprintaroViewportTest(viewports.ViewportTest):
    GAME = "sprintaro/"
    PICTURES = {f"Auto{k}": f"car{k}" for k in range(1, 5)}
    TAP = "Speed"

    def finger(self, page):
        return ActionBuilder(page.driver, mouse=PointerInput(POINTER_TOUCH, "finger"),
                             duration=20)

    # On a phone on its side a finger drags the speed bar from its low end to its high end, and
    # a tap near its low end puts it back there; the page does not move meanwhile.
    def test_a_finger_drags_and_taps_the_speed_bar(self):
        page = self.open(viewport=viewports.VIEWPORTS["phone on its side"])
        left, top, width, height = page.js(
            "(r => [r.left, r.top, r.width, r.height])("
            "document.querySelector('#client [data-name=Speed]').getBoundingClientRect())")
        middle = int(top + height / 2)
        drag = self.finger(page)
        drag.pointer_action.move_to_location(int(left + 2), middle).pointer_down()
        for step in range(1, 11):
            # Off the bar's line a little, as a finger goes.
            drag.pointer_action.move_to_location(int(left + 2 + step * (width - 2) / 10),
                                                 middle + step % 3)
        drag.pointer_action.pointer_up()
        drag.perform()
        wait_until(lambda: page.control("Speed")["value"] == SPEED_RANGE[1],
                   "the drag to take the bar to its high end")
        self.assertEqual(page.js("[scrollX, scrollY, visualViewport.scale]"), [0, 0, 1])
        tap = self.finger(page)
        tap.pointer_action.move_to_location(int(left + 1), middle).pointer_down().pointer_up()
        tap.perform()
        wait_until(lambda: page.control("Speed")["value"] < SPEED_RANGE[0] + 20,
                   "the tap to take the bar to its low end")


if __name__ == "__main__":
    webtest.main()
