// Scenario loader.
