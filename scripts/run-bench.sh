#!/bin/sh
echo "Benchmarks are not written yet." 
