# Assistive technology's view of a game in Chromium: the browser's own accessibility tree, who
# holds the focus and what the live region says; for the games' accessibility tests.
import webtest


def named(tree, role, name):
    return [node for node in tree if node["role"] == role and node["name"] == name]


def focused(tree):
    """The name of the node with the keyboard focus, the document itself aside."""
    names = [node["name"] for node in tree if node.get("focused")
             and node["role"] not in ("RootWebArea", "application")]
    return names[0] if len(names) == 1 else names


def live_region(tree):
    """The nodes inside the live region, in the tree's order."""
    by_id = {node["id"]: node for node in tree}
    regions = [node for node in tree if node.get("live") == "polite"]
    assert len(regions) == 1, f"{len(regions)} polite live regions in the tree"
    inside = []
    todo = list(regions[0]["children"])
    while todo:
        node = by_id.get(todo.pop(0))
        if node:
            inside.append(node)
            todo = node["children"] + todo
    return inside


def live_text(tree):
    """What the live region holds, as the tree reads it."""
    return "".join(node["name"] for node in live_region(tree) if node["role"] == "StaticText")


class AccessibilityTest(webtest.GameTest):
    """A game's test that reads the page's accessibility tree."""

    def assertEntries(self, tree, entries):
        """Each entry (role, name, count, state) as often in the tree as the count says, each
        with the state; what the live region says is left out."""
        spoken = {node["id"] for node in live_region(tree)}
        tree = [node for node in tree if node["id"] not in spoken]
        for role, name, count, state in entries:
            with self.subTest(role=role, name=name):
                nodes = named(tree, role, name)
                self.assertEqual(len(nodes), count,
                                 f"{count} x {role} {name!r} expected in the tree")
                for node in nodes:
                    for key, value in state.items():
                        self.assertEqual(node.get(key), value, f"{name}: {key}")
