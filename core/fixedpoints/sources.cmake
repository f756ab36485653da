# Sources of core/fixedpoints.
