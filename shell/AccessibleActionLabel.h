#pragma once

/// Makes every ActionLabel known to screen readers under its own role (button, link, list item) with the
/// press action, instead of the static text or picture Qt takes a label for. Idempotent.
void InstallAccessibleActionLabels();
