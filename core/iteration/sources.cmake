# Sources of core/iteration.
