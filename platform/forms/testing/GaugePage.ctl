# The test control's property page.
begin PropertyPage GaugePage
  Caption = "Gauge"
  Width = 4000
  Height = 1500
  begin Label lblValue
    Caption = "Value:"
    AutoSize = True
    Left = 90
    Top = 120
  end
  begin Label labValue
    Left = 900
    Top = 120
    Width = 600
    Height = 200
  end
  begin CheckBox chkRunning
    Caption = "Running"
    Left = 90
    Top = 480
    Width = 1200
    Height = 285
    TabIndex = 0
  end
  begin TextBox txtCaption
    Left = 90
    Top = 900
    Width = 2000
    Height = 300
    TabIndex = 1
  end
end
