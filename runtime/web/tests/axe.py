# axe-core's rules run in the page as it stands: what they find against the WCAG 2.2 AA rules and
# axe's best practices. axe-core comes from npm (package.json beside this file, npm ci).
import json
import os

TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"]

_AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_modules", "axe-core",
                    "axe.min.js")


def violations(page):
    """axe's findings in the page: a list of "rule (impact): where" lines, empty when clean."""
    if not page.js("typeof window.axe !== 'undefined'"):
        with open(_AXE, encoding="utf-8") as script:
            page.run(script.read())
    found = page.js(
        "axe.run(document, {runOnly: {type: 'tag', values: " + json.dumps(TAGS) + "},"
        " resultTypes: ['violations']})"
        ".then(r => JSON.stringify(r.violations), e => JSON.stringify({error: String(e)}))")
    found = json.loads(found)
    if isinstance(found, dict):
        raise RuntimeError(f"axe-core failed: {found['error']}")
    return [f"{rule['id']} ({rule['impact']}): " + "; ".join(
                node["target"][0] if isinstance(node["target"][0], str) else str(node["target"])
                for node in rule["nodes"][:4]) + f" — {rule['help']}"
            for rule in found]
